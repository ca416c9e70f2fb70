// libFuzzer target for the Bible text's reader and the lookup: no bytes as
// either file and no query may crash or hang them, and every answer either
// shows entries or says why it has none.
#include "../bible_fixture.h"
#include "bible/bible_index.h"
#include "bible/bible_lookup.h"

#include <cstdlib>

namespace {

void lookUp(const bible::BibleIndex &bible, const QString &query)
{
    const bible::LookupAnswer answer = bible::lookup(bible, query);
    if (answer.entries.isEmpty() == answer.problem.isEmpty() || answer.entries.size() > bible::MaxResults
        || answer.found < answer.entries.size())
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArrayView bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    static const std::shared_ptr<const bible::BibleIndex> fixture =
        bible::parseBible(bible_fixture::Books, bible_fixture::Text).bible;
    if (!fixture)
        std::abort();

    bible::parseBible(bytes, bible_fixture::Text);
    const bible::Loaded asText = bible::parseBible(bible_fixture::Books, bytes);
    const QString query = QString::fromUtf8(bytes);
    lookUp(*fixture, query);
    if (asText.bible)
        lookUp(*asText.bible, query);
    return 0;
}
