#pragma once

// One designer group of a stage: its id and its number of triples. Groups order by size only.
class IdAndCroup {
public:
    IdAndCroup(int id, int group) : Id(id), Group(group) {}

    int Id;
    int Group;

    int CompareTo(const IdAndCroup& other) const { return Group - other.Group; }
    friend bool operator<(const IdAndCroup& a, const IdAndCroup& b) { return a.CompareTo(b) < 0; }
};
