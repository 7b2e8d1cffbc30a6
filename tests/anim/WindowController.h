#pragma once

namespace anim_test {

// A window's controller: idle, a show with curves on its panel and events, a hide and an open
// state reached through a bool and an int.
inline constexpr const char* windowController = R"({
  "parameters": [
    {"name": "show", "type": "trigger"},
    {"name": "hide", "type": "trigger"},
    {"name": "open", "type": "bool", "default": false},
    {"name": "level", "type": "int", "default": 2},
    {"name": "speed", "type": "float", "default": 0.5}
  ],
  "clips": [
    {"name": "Idle", "length": 1, "loop": true, "events": [{"time": 0, "method": "OnIdleLoop"}]},
    {"name": "Show", "length": 0.5,
     "curves": [
       {"path": "Panel", "property": "localScale", "keys": [[0, 0], [0.5, 1]]},
       {"path": "Panel", "property": "localPosition.x", "keys": [[0, 50], [0.5, 0]]},
       {"path": "Panel", "property": "localPosition.y", "keys": [[0, -100], [0.5, 0]]},
       {"path": "Panel", "property": "localEulerAngles.z", "interpolation": "step", "keys": [[0, 0], [0.25, 90]]},
       {"path": "Panel/Badge", "property": "active", "keys": [[0, 0], [0.25, 1]]}
     ],
     "events": [
       {"time": 0.5, "method": "Last"},
       {"time": 0, "method": "First"},
       {"time": 0.1, "method": "Second"},
       {"time": 0.1, "method": "Third"}
     ]},
    {"name": "Hide", "length": 0.3,
     "curves": [{"path": "", "property": "localScale.x", "keys": [[0, 1], [0.3, 0]]}]}
  ],
  "states": [
    {"name": "Idle", "clip": "Idle"},
    {"name": "Show", "clip": "Show"},
    {"name": "Hide", "clip": "Hide"},
    {"name": "Open"}
  ],
  "defaultState": "Idle",
  "transitions": [
    {"from": "*", "to": "Show", "conditions": [{"parameter": "show"}]},
    {"from": "*", "to": "Hide", "conditions": [{"parameter": "hide"}], "canTransitionToSelf": false},
    {"from": "Show", "to": "Idle", "exitTime": 1},
    {"from": "Idle", "to": "Open",
     "conditions": [{"parameter": "open"}, {"parameter": "level", "mode": "greater", "threshold": 2}]}
  ]
})";

}  // namespace anim_test
