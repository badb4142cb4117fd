// The error log and FatalError.
#include "game/core/ErrorLog.h"

#include "platform/Files.h"

#include <cstdio>
#include <cstdlib>

namespace Vel {
namespace {

// Null until SetFatalExitHandler installs one; FatalError then exits directly.
FatalExitHandler g_exitHandler = nullptr;

} // namespace

std::string ErrorLogPath() { return Plat::UserDataDir() + "/error.log"; }

bool WriteErrorLog(std::string_view message)
{
    // The folder is made first because the atomic write expects it to exist; any failure shows in
    // the write's result.
    Plat::MakeDirs(Plat::UserDataDir());
    return Plat::WriteFileAtomically(ErrorLogPath(), message).ok;
}

void FatalError(std::string_view message)
{
    // The log is written before the handler runs, so a test whose handler throws can still read
    // it.
    WriteErrorLog(message);
    std::fprintf(stderr, "Quorvane: fatal error: %.*s\n", int(message.size()), message.data());
    std::fflush(stderr);
    if (g_exitHandler)
        g_exitHandler(kFatalExitCode);
    // Also reached when a handler returns; _Exit skips atexit handlers and static destructors.
    std::_Exit(kFatalExitCode);
}

FatalExitHandler SetFatalExitHandler(FatalExitHandler handler)
{
    FatalExitHandler previous = g_exitHandler;
    g_exitHandler = handler;
    return previous;
}

} // namespace Vel
