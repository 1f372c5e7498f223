// Threads beads on a verlet chain: once the chain's nodes exist, every
// few of them gets a small round sprite, so the parentless nodes of a
// RopeVerlet show as a string of beads.
#pragma once

#include "game/decor/RopeVerlet.h"
#include "platform/core/Component.h"

namespace tanglo {

class ChainBeads : public Component {
public:
    Ref<RopeVerlet> Chain;
    int Every = 5;  // a bead on every this many nodes, from the first below the anchor
    // Beads stop before this node: a chain stretches under its weight, and
    // its lower end can hang out of the picture.
    int Until = RopeVerlet::segmentLength;
    float Size = 0.22f;
    Color BeadColor = Color::White();

protected:
    void LateUpdate() override;

private:
    bool _threaded = false;
};

}  // namespace tanglo
