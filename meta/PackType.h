#pragma once

// Which room packages stay loaded besides the current room's.
enum class PackType {
    // The current room only.
    Single = 0,
    // And the room of the next sort.
    Next = 1,
    // And the owned rooms within two sort places of a given sort.
    Side = 2,
};
