// A probe: the ordered design objects that push together (the segments of a new route, a run
// of trace moved aside, a single via). It owns the list, not the objects.
#pragma once

#include <cstdint>
#include <vector>

class DrawObj;

class Probe {
public:
    // A copy of the list; no list gives an empty probe.
    explicit Probe(const std::vector<DrawObj*>* objects);
    explicit Probe(DrawObj* object);
    virtual ~Probe();
    Probe(const Probe&) = default;
    Probe& operator=(const Probe&) = default;

    // The probe takes a copy of the list in place of its own.
    bool Assign(const std::vector<DrawObj*>& objects);
    // Sets or clears the push-protection mark of every object.
    void SetProtectionMark(bool on);
    // The first positive net among the objects; without one, the net of the last object
    // looked at (0 for an empty probe).
    int32_t GetNet() const;
    // The first non-zero layer among the objects; 0 when all are on layer 0.
    int32_t GetLayer() const;

    const std::vector<DrawObj*>& Objects() const { return objects_; }
    std::vector<DrawObj*>& Objects() { return objects_; }

private:
    std::vector<DrawObj*> objects_;
};
