#pragma once

// Steps a program holding the cipher key takes before it reads the key.
namespace velmora::platform {

// Keeps the process's memory out of core dumps and crash reports and away
// from debuggers of the same user, where the system offers that. True when
// it took effect (or there is nothing to do on this system).
bool MakeProcessUndumpable();

}  // namespace velmora::platform
