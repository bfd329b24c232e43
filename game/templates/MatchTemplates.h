// The match's templates: the "GameController" match root with everything its components
// refer to, the five court models "Courts/court_0" … "Courts/court_4" and the temporary ball
// "Match/TempBall". Registering replaces any stand-ins registered before under these paths.
#pragma once

namespace sk {

class Engine;

void RegisterMatchTemplates(Engine& engine);

}  // namespace sk
