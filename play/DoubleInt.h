#pragma once

// A pair of ints: (kind, weight) in the weight table, (kind, mask layers) in the reshuffles.
class DoubleInt {
public:
    DoubleInt(int i1, int i2) : i1(i1), i2(i2) {}

    int i1;
    int i2;

    friend bool operator==(const DoubleInt&, const DoubleInt&) = default;
};
