// The accessible interfaces of the program's own controls, for screen readers.
#pragma once

namespace accessibility {

// Hands Qt the factory of those interfaces. Call once the application object
// exists, so that the factory is asked before Qt's own.
void InstallFactory();

}  // namespace accessibility
