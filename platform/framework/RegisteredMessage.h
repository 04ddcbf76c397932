// Window messages registered by name: the same name (letter case aside) gives the same id for
// the whole process, from 0xC000 up.
#pragma once

#include <cstdint>
#include <string_view>

namespace plat {

// 0 when the name is empty or the id range is used up.
uint32_t RegisterWindowMessage(std::string_view name);

}  // namespace plat
