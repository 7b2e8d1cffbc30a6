#pragma once

namespace engine::toolkit {

// What an object is drawn through (Element::SetFilter): a colour filter or a blur. Filters are
// shared: a screen keeps the filters it set and goes on adjusting them.
class Filter {
public:
    virtual ~Filter();
};

}  // namespace engine::toolkit
