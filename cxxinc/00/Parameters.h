// Constants that describe the run-time system. All members are static; the
// class is never instantiated. secStackDynamic is the unit's one variable.
#ifndef PARAMETERS_H
#define PARAMETERS_H

class Parameters {
public:
    typedef int TaskStorageSize;
    typedef TaskStorageSize SizeType;
    typedef SizeType Ratio;

    static constexpr SizeType DYNAMIC = -1;
    static constexpr Ratio SEC_STACK_RATIO = -1;
    static constexpr bool STACK_GROWS_DOWN = true;
    static constexpr bool GARBAGE_COLLECTED = false;
    static constexpr bool SINGLE_LOCK = false;
    static constexpr bool NO_ABORT = false;
    static constexpr bool DYNAMIC_PRIORITY_SUPPORT = true;
    static constexpr bool RUNTIME_TRACES = false;

    // False from program start; only INIT sets it.
    static bool secStackDynamic;

    Parameters() = delete;

    // Start-up of the unit: sets secStackDynamic to true. Nothing calls it.
    static void INIT();
};

#endif
