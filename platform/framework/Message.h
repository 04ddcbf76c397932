// A window message: an id, two parameters and, for relayed data, an owned copy of the bytes.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace plat {

using WindowId = uint32_t;

struct Message {
    WindowId target = 0;
    uint32_t id = 0;
    uint64_t first = 0;
    int64_t second = 0;
    // Bytes that came with the message (a copy-data relay); never a pointer in a parameter.
    std::shared_ptr<const std::vector<uint8_t>> data;
};

// Message ids of the framework itself. Private messages of a program start at kMsgFirstPrivate;
// registered messages (RegisteredMessage.h) from 0xC000.
inline constexpr uint32_t kMsgCreate = 0x01;
inline constexpr uint32_t kMsgDestroy = 0x02;
inline constexpr uint32_t kMsgSize =
    0x05;  // first: size kind (kSize*), second: width | height << 32
inline constexpr uint32_t kMsgActivate = 0x06;  // first: 1 active, 0 inactive
inline constexpr uint32_t kMsgSetFocus = 0x07;
inline constexpr uint32_t kMsgKillFocus = 0x08;
inline constexpr uint32_t kMsgSetText = 0x0C;  // data: the text's bytes
inline constexpr uint32_t kMsgClose = 0x10;
inline constexpr uint32_t kMsgQuit = 0x12;        // first: exit code
inline constexpr uint32_t kMsgEndSession = 0x16;  // first: 1 when the session ends
inline constexpr uint32_t kMsgCopyData = 0x4A;
// first: virtual key, second: the modifier bits held (kModifier*, AcceleratorTemplate.h)
inline constexpr uint32_t kMsgKeyDown = 0x100;
inline constexpr uint32_t kMsgKeyUp = 0x101;
inline constexpr uint32_t kMsgChar = 0x102;        // first: character code
inline constexpr uint32_t kMsgSysKeyDown = 0x104;  // a key pressed with Alt
inline constexpr uint32_t kMsgCommand = 0x111;     // first: PackCommand, second: extra value
inline constexpr uint32_t kMsgTimer = 0x113;       // first: timer id
// first: scroll code (kScroll*) | position << 32, second: the scroll bar's window id
inline constexpr uint32_t kMsgHScroll = 0x114;
inline constexpr uint32_t kMsgVScroll = 0x115;
inline constexpr uint32_t kMsgMenuSelect = 0x11F;  // first: the command id under the pointer
// To the owner while its modal dialog (first 0, second the dialog's id) or menu (first 2)
// waits for the user.
inline constexpr uint32_t kMsgEnterIdle = 0x121;
inline constexpr uint32_t kMsgMouseMove = 0x200;  // first: key flags (kMouseFlag*), second: point
inline constexpr uint32_t kMsgLeftDown = 0x201;
inline constexpr uint32_t kMsgLeftUp = 0x202;
inline constexpr uint32_t kMsgLeftDoubleClick = 0x203;
inline constexpr uint32_t kMsgRightDown = 0x204;
inline constexpr uint32_t kMsgRightUp = 0x205;
inline constexpr uint32_t kMsgRightDoubleClick = 0x206;
inline constexpr uint32_t kMsgMiddleDown = 0x207;
inline constexpr uint32_t kMsgMiddleUp = 0x208;
inline constexpr uint32_t kMsgMouseWheel = 0x20A;  // first: flags | signed delta << 16
inline constexpr uint32_t kMsgExitMenuLoop = 0x212;
// Files dropped on a window that accepts them; data: their paths, each ended by a zero byte.
inline constexpr uint32_t kMsgDropFiles = 0x233;
// A bar's button under the pointer: the owner shows the command's prompt (first: the command
// id) until the pointer leaves the bar (kMsgPopMessageString).
inline constexpr uint32_t kMsgSetMessageString = 0x362;
inline constexpr uint32_t kMsgPopMessageString = 0x375;
inline constexpr uint32_t kMsgFirstPrivate = 0x400;

// Size kinds of kMsgSize.
inline constexpr uint64_t kSizeRestored = 0;
inline constexpr uint64_t kSizeMinimized = 1;
inline constexpr uint64_t kSizeMaximized = 2;

// Key flags that mouse messages carry.
inline constexpr uint64_t kMouseFlagLeft = 0x01;
inline constexpr uint64_t kMouseFlagRight = 0x02;
inline constexpr uint64_t kMouseFlagShift = 0x04;
inline constexpr uint64_t kMouseFlagControl = 0x08;
inline constexpr uint64_t kMouseFlagMiddle = 0x10;

// Scroll codes of kMsgHScroll and kMsgVScroll.
inline constexpr int32_t kScrollLineUp = 0;
inline constexpr int32_t kScrollLineDown = 1;
inline constexpr int32_t kScrollPageUp = 2;
inline constexpr int32_t kScrollPageDown = 3;
inline constexpr int32_t kScrollThumbPosition = 4;
inline constexpr int32_t kScrollThumbTrack = 5;
inline constexpr int32_t kScrollTop = 6;
inline constexpr int32_t kScrollBottom = 7;
inline constexpr int32_t kScrollEnd = 8;

// The first parameter of kMsgCommand: the command or control id in the low 32 bits, the
// notification code (0 for menus, 1 for shortcuts, a control's code) in the high 32 bits.
inline uint64_t PackCommand(uint32_t id, int32_t code = 0) {
    return (static_cast<uint64_t>(static_cast<uint32_t>(code)) << 32) | id;
}
inline uint32_t CommandIdOf(uint64_t first) {
    return static_cast<uint32_t>(first);
}
inline int32_t NotifyCodeOf(uint64_t first) {
    return static_cast<int32_t>(static_cast<uint32_t>(first >> 32));
}

// A point packed in a parameter: x in the low 32 bits, y in the high 32 bits, both signed.
inline int64_t PackPoint(int32_t x, int32_t y) {
    return static_cast<int64_t>((static_cast<uint64_t>(static_cast<uint32_t>(y)) << 32) |
                                static_cast<uint32_t>(x));
}
inline int32_t PointX(int64_t packed) {
    return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(packed)));
}
inline int32_t PointY(int64_t packed) {
    return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(packed) >> 32));
}

}  // namespace plat
