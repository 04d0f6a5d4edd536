/*
 * Records the most recently constructed program object as the current one.
 */
#include "application.h"

namespace winui {

Application* Application::s_current = nullptr;

Application::Application() { s_current = this; }

}  // namespace winui
