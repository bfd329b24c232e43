#include "engine/platform/desktop/DesktopRunner.h"

#include "engine/platform/headless/HeadlessRunner.h"
#include "engine/services/Log.h"

namespace sk {

int RunDesktop(Engine& engine, const RunOptions& options, ScriptRunner* script) {
    Log::Warn("no window backend in this build; running headless");
    return RunHeadless(engine, options, script);
}

}  // namespace sk
