#pragma once

namespace veldra {

// The processors this process may run on (its CPU affinity), at least 1.
unsigned AvailableCores();

} // namespace veldra
