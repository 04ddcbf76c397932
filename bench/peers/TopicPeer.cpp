// topic_peer [SERVICE]: a stand-in cross-probing partner for trying a viewer alone. It
// registers the service (the schematic's "SCH" by default) with the highlight topic, prints
// each poke it takes as "ITEM NAME CODE", and pokes the viewer with what standard input asks:
//   net NAME CODE | component NAME CODE | none | quit
// (CODE -1 asks for the viewer's current highlight colour, 0 clears).
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <sstream>
#include <string>

#include "platform/ipc/LocalSocket.h"
#include "tests/support/TopicPartner.h"

namespace {

bool Run(test::TopicPartner& partner, const std::string& line) {
    std::istringstream words(line);
    std::string command;
    std::string name;
    int code = 0;
    words >> command;
    if (command == "quit") {
        return false;
    }
    bool taken = false;
    if (command == "none") {
        taken = partner.PokeNone();
    } else if ((command == "net" || command == "component") && (words >> name >> code)) {
        taken = partner.PokeValue(command == "net" ? "NET" : "COMPONENT", name,
                                  static_cast<int16_t>(code));
    } else if (!command.empty()) {
        std::fprintf(stderr, "topic_peer: net NAME CODE | component NAME CODE | none | quit\n");
        return true;
    } else {
        return true;
    }
    std::printf("%s %s\n", command.c_str(), taken ? "taken" : "not taken");
    std::fflush(stdout);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    const char* service = argc > 1 ? argv[1] : "SCH";
    const char* partnerService = std::string(service) == "PCB" ? "SCH" : "PCB";
    test::TopicPartner partner(service, partnerService);
    if (!partner.Ok()) {
        std::fprintf(stderr, "topic_peer: no service %s: %s\n", service, partner.Problem().c_str());
        return 1;
    }
    std::fprintf(stderr, "topic_peer: serving %s\n", service);
    size_t printed = 0;
    std::string pending;
    for (;;) {
        partner.Serve(20);
        for (; printed < partner.received.size(); ++printed) {
            const test::ReceivedPoke& poke = partner.received[printed];
            std::printf("%s %s %d\n", poke.item.c_str(), poke.name.c_str(), poke.code);
            std::fflush(stdout);
        }
        if (!plat::WaitReadable(STDIN_FILENO, 0)) {
            continue;
        }
        char bytes[256];
        const ssize_t got = ::read(STDIN_FILENO, bytes, sizeof bytes);
        if (got <= 0) {
            return 0;
        }
        pending.append(bytes, static_cast<size_t>(got));
        for (size_t end = pending.find('\n'); end != std::string::npos; end = pending.find('\n')) {
            const std::string line = pending.substr(0, end);
            pending.erase(0, end + 1);
            if (!Run(partner, line)) {
                return 0;
            }
        }
    }
}
