// What the names of a program's bindable commands must be, over the program's resource module:
// a name of its own for every row of both tables (not the stand-in "Command" and the id), and no
// two alike ignoring case, so that binding a key by a command's name binds that command.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <regex>
#include <string>

#include "cmn/shell/KeybdMgr.h"
#include "cmn/shell/WinUtil.h"

namespace test {

inline void ExpectEveryCommandNamedOnce(const uint32_t* menuCommands, const uint32_t* menuNames,
                                        const uint32_t* keyCommands, const uint32_t* keyNames) {
    KeybdMgr keys(menuCommands, menuNames, keyCommands, keyNames);
    const std::regex standIn("Command[0-9]+");
    std::map<std::string, uint32_t> seen;  // lower-case name -> command
    for (int32_t group : {KeybdMgr::kGroup1, KeybdMgr::kGroup2}) {
        for (int32_t i = 0; i < keys.GetEntryCount(group); ++i) {
            const uint32_t command = keys.CommandId(group, i);
            const std::string name = LoadResString(keys.GetEntryNameId(group, i));
            EXPECT_FALSE(name.empty()) << "command " << command << " has no name";
            EXPECT_FALSE(std::regex_match(name, standIn)) << "command " << command << ": " << name;
            std::string lower = name;
            std::transform(lower.begin(), lower.end(), lower.begin(),
                           [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
            const auto [at, fresh] = seen.emplace(lower, command);
            EXPECT_TRUE(fresh) << "commands " << at->second << " and " << command << " are both "
                               << name;
            // The key file reader and the keyboard page bind by the name.
            ASSERT_TRUE(keys.AssignByName('A', 0, group, name)) << name;
            EXPECT_EQ(keys.GetEntry('A', 0), (KeybdMgr::Entry{group, static_cast<uint8_t>(i)}))
                << name;
        }
    }
}

}  // namespace test
