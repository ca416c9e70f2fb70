#include "file_size_limit.h"

#include <csignal>

namespace file_size_limit {

void failWritesInsteadOfEnding()
{
#ifdef SIGXFSZ
    std::signal(SIGXFSZ, SIG_IGN);
#endif
}

} // namespace file_size_limit
