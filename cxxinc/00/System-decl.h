// Declarations shared by the system units: how a machine address crosses the
// C library bindings. Types and one constant only; nothing here owns anything.
#ifndef SYSTEM_DECL_H
#define SYSTEM_DECL_H

namespace TargetSystem {

// A machine address carried as a 32-bit unsigned integer: every C pointer that
// crosses the bindings (a stream, a character string, a memory block).
typedef unsigned int Address;

// The address 0. Nothing uses it.
const Address NullAddress = 0;

}  // namespace TargetSystem

#endif
