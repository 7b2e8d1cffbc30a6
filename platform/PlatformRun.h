#pragma once

// The platform layer keeps its state in statics for the run, as the game expects. A process that
// runs the game more than once (the tests) starts each run with Reset, which puts every static back
// to its start value and the game services back to the neutral ones.
class PlatformRun {
public:
    static void Reset();
};
