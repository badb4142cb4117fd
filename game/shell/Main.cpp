// Program entry: one application, started, run and destroyed; its exit code is the program's.
#include "framework/app/CommandLine.h"
#include "game/shell/GameApp.h"
#include "platform/Backend.h"

#include <cstdio>
#include <memory>
#include <string>

int main(int argc, char** argv)
{
    std::string error;
    Vel::AppBase::TraceEarlyMoment("main_entered");
    // On failure the backend is null and error holds the reason, which is printed before the
    // failing exit code is returned.
    std::unique_ptr<Plat::Backend> backend = Plat::CreateSdlBackend(error);
    Vel::AppBase::TraceEarlyMoment("backend_made");
    if (!backend) {
        std::fprintf(stderr, "Quorvane: cannot start: %s\n", error.c_str());
        return Vel::kExitFailure;
    }
    int exitCode = Vel::kExitSuccess;
    {
        Vel::GameApp app;
        app.SetBackend(std::move(backend));
        app.SetCommandLine(Vel::JoinCommandLine(argc, argv));
        // Backend and command line are set before Init, Init comes before Start, and the exit code
        // is read once Start returns.
        app.Init();
        app.Start();
        exitCode = app.GetExitCode();
    }
    return exitCode;
}
