// The choices the board's net operations ask of the user: a colour for nets and a net to add
// objects to. The dialogs that ask them belong to the design manager and the net subsystem;
// they install their choosers here. Without one the choice counts as cancelled.
#pragma once

#include <string>
#include <vector>

#include "platform/graphics/Dc.h"

// Answers false when cancelled; the colour comes in preset and goes out chosen.
using NetColorChooser = bool (*)(plat::Colour& colour);
// Answers false when cancelled; the name of the chosen net.
using NetToAddChooser = bool (*)(std::string& netName);

NetColorChooser SetNetColorChooser(NetColorChooser chooser);
NetToAddChooser SetNetToAddChooser(NetToAddChooser chooser);

// Offers the colour the named nets share (black when they differ or none has one) and gives
// every one of them the chosen colour; false when cancelled.
bool ChooseNetColor(const std::vector<std::string>& netNames);
// The named nets lose their own colours.
void RemoveNetColor(const std::vector<std::string>& netNames);
bool ChooseNetToAdd(std::string& netName);
