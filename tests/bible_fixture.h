#pragma once

#include <QByteArray>

// A small Bible of two books in the shipped files' format.
namespace bible_fixture {

inline const QByteArray Books = "# no\tname\tshort names\tEnglish\tEnglish short\n"
                                "1\t가나서\t가,가나\tGana\tgan\n"
                                "2\t다라서\t다\tDara\tdar\n";

inline const QByteArray Text = "# book no\tchapter\tverse\ttext\n"
                               "1\t1\t1\t사랑은 오래 참고 사랑은 온유하며\n"
                               "1\t1\t2\t참고 오래 사랑하라\n"
                               "1\t1\t3\t사랑은 오래\n"
                               "1\t2\t1\t사랑하는 자는 오래 기다리며 그리고 참고 견디느니라\n"
                               "2\t1\t1\t오래 참고 사랑하며\n"
                               "2\t1\t2\t그가 사랑하사 오래 참고\n";

} // namespace bible_fixture
