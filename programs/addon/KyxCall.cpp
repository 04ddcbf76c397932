// kyxcall: calls KYX_T functions of a running viewer from the command line, or sends one
// cross-probing poke, and prints what comes back.
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/ipc/RuntimeFolder.h"
#include "platform/ipc/TopicService.h"
#include "platform/system/Process.h"
#include "Pcb/addon/records/PcbKyxRecords.h"
#include "Sch/addon/records/SchKyxRecords.h"
#include "programs/addon/KyxCallText.h"
#include "programs/addon/KyxClientCore.h"
#include "programs/addon/KyxScript.h"

namespace {

constexpr int kExitOk = 0;
constexpr int kExitFailed = 1;
constexpr int kExitUsage = 2;
constexpr uint32_t kAcknowledged = 0x8000;

constexpr const char* kUsage =
    "Usage: kyxcall [--viewer brasca|selvane] [--pid N] [--open PATH] [--script FILE]\n"
    "               [--close] [FUNCTION [ID=VALUE ...]]\n"
    "       kyxcall --poke SERVICE TOPIC ITEM [NAME CODE]\n"
    "\n"
    "Calls add-on functions of a running viewer of this user (the newest one unless --pid\n"
    "names it) through one attachment, and prints the channel's status and the answer's\n"
    "parameters; parameter 53 is the result code.\n"
    "\n"
    "  --viewer NAME   the viewer program (brasca by default)\n"
    "  --pid N         the viewer's process id\n"
    "  --open PATH     first KYX_TOpenDesign with the path (\"\": the design shown)\n"
    "  --script FILE   then one call per line of the file: FUNCTION [ID=VALUE ...], or a\n"
    "                  walk: walk LABEL FIRST NEXT [ID=VALUE ...], which counts what FIRST\n"
    "                  and NEXT give; the lines indented under it run for each record, with\n"
    "                  VALUE @FIELD and LABEL {FIELD} taken from that record\n"
    "  --close         last KYX_TCloseDesign with an empty text (the design stays open)\n"
    "  --poke ...      pokes the 33-byte highlight value (NAME cut to 30 characters, the\n"
    "                  16-bit CODE) to the service's topic and item\n"
    "\n"
    "VALUE is an int32, s:TEXT (the text and its terminator) or x:HEX (bytes).\n"
    "Exit codes: 0 every call made, 1 a call or the connection failed, 2 bad command line.\n";

bool ParseCall(const std::vector<std::string>& words, KyxScriptStep* call, std::string* problem) {
    if (words.empty() || words.front().rfind("KYX_T", 0) != 0) {
        *problem = words.empty() ? "no function" : "\"" + words.front() + "\" is no KYX_T function";
        return false;
    }
    call->function = words.front();
    for (size_t i = 1; i < words.size(); ++i) {
        std::optional<KyxCallParameter> parameter = ParseKyxParameter(words[i], problem);
        if (!parameter) {
            return false;
        }
        call->parameters.push_back(KyxScriptParameter{parameter->id, std::move(parameter->bytes), {}});
    }
    return true;
}

KyxScriptStep Step(const char* function, int32_t id, std::vector<uint8_t> bytes) {
    KyxScriptStep step;
    step.function = function;
    step.parameters.push_back(KyxScriptParameter{id, std::move(bytes), {}});
    return step;
}

bool ReadScript(const std::string& path, std::vector<KyxScriptStep>* steps, std::string* problem) {
    std::ifstream in(path);
    if (!in) {
        *problem = "cannot read " + path;
        return false;
    }
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::optional<std::vector<KyxScriptStep>> read = ParseKyxScript(text, problem);
    if (!read) {
        *problem = path + ": " + *problem;
        return false;
    }
    steps->insert(steps->end(), std::make_move_iterator(read->begin()),
                  std::make_move_iterator(read->end()));
    return true;
}

// A process id: decimal digits only, 1 to the largest int32.
std::optional<int32_t> ProcessId(const char* text) {
    if (text[0] < '0' || text[0] > '9') {
        return std::nullopt;
    }
    char* end = nullptr;
    errno = 0;
    const long long value = std::strtoll(text, &end, 10);
    if (*end != '\0' || errno != 0 || value < 1 || value > INT32_MAX) {
        return std::nullopt;
    }
    return static_cast<int32_t>(value);
}

int Poke(const std::vector<std::string>& words) {
    if (words.size() != 3 && words.size() != 5) {
        std::fputs("kyxcall: --poke needs SERVICE TOPIC ITEM and may add NAME CODE\n", stderr);
        return kExitUsage;
    }
    long code = 0;
    if (words.size() == 5) {
        char* end = nullptr;
        code = std::strtol(words[4].c_str(), &end, 10);
        if (*end != '\0' || code < INT16_MIN || code > INT16_MAX) {
            std::fprintf(stderr, "kyxcall: \"%s\" is no 16-bit code\n", words[4].c_str());
            return kExitUsage;
        }
    }
    const plat::RuntimeFolder folder = plat::UserRuntimeFolder();
    if (!folder) {
        std::fprintf(stderr, "kyxcall: %s\n", folder.problem.c_str());
        return kExitFailed;
    }
    plat::TopicService service(nullptr);
    // A client only: whatever comes to it is refused.
    service.Initialize(folder.path, [](const plat::TopicTransaction&) { return plat::TopicReply(); });
    plat::ConnectFailure failure = plat::ConnectFailure::None;
    const plat::ConversationId conversation =
        service.Connect(words[0], words[1], plat::kTopicTimeoutMs, &failure);
    if (conversation == 0) {
        std::fprintf(stderr, "kyxcall: %s\n",
                     plat::DescribeConnectFailure(words[0], words[1], failure).c_str());
        return kExitFailed;
    }
    const std::vector<uint8_t> value =
        KyxHighlightValue(words.size() == 5 ? words[3] : std::string(), static_cast<int16_t>(code));
    const std::optional<plat::TopicReply> reply =
        service.Transact(conversation, plat::kTopicPoke, words[2], value);
    const bool taken = reply && (reply->result & kAcknowledged) != 0;
    std::printf("%s\n", taken ? "acknowledged" : "not acknowledged");
    return taken ? kExitOk : kExitFailed;
}

}  // namespace

int main(int argc, char** argv) {
    std::string viewer = "brasca";
    int32_t pid = 0;
    std::optional<std::string> openPath;
    std::optional<std::string> scriptPath;
    bool close = false;
    std::vector<std::string> rest;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        const bool hasValue = i + 1 < argc;
        if (argument == "--help" || argument == "-h") {
            std::fputs(kUsage, stdout);
            return kExitOk;
        }
        if (argument == "--poke") {
            return Poke(std::vector<std::string>(argv + i + 1, argv + argc));
        }
        if ((argument == "--viewer" || argument == "--pid" || argument == "--open" ||
             argument == "--script") && !hasValue) {
            std::fprintf(stderr, "kyxcall: %s needs a value\n", argument.c_str());
            return kExitUsage;
        }
        if (argument == "--viewer") {
            viewer = argv[++i];
        } else if (argument == "--pid") {
            const std::optional<int32_t> given = ProcessId(argv[++i]);
            if (!given) {
                std::fprintf(stderr, "kyxcall: \"%s\" is no process id\n", argv[i]);
                return kExitUsage;
            }
            pid = *given;
        } else if (argument == "--open") {
            openPath = argv[++i];
        } else if (argument == "--script") {
            scriptPath = argv[++i];
        } else if (argument == "--close") {
            close = true;
        } else if (argument.rfind("--", 0) == 0) {
            std::fprintf(stderr, "kyxcall: unknown option %s (see --help)\n", argument.c_str());
            return kExitUsage;
        } else {
            rest.push_back(argument);
        }
    }

    std::vector<KyxScriptStep> steps;
    std::string problem;
    if (openPath) {
        steps.push_back(Step("KYX_TOpenDesign", 33, KyxOpenRequest(*openPath)));
    }
    if (!rest.empty()) {
        KyxScriptStep call;
        if (!ParseCall(rest, &call, &problem)) {
            std::fprintf(stderr, "kyxcall: %s\n", problem.c_str());
            return kExitUsage;
        }
        steps.push_back(std::move(call));
    }
    if (scriptPath && !ReadScript(*scriptPath, &steps, &problem)) {
        std::fprintf(stderr, "kyxcall: %s\n", problem.c_str());
        return kExitUsage;
    }
    if (close) {
        steps.push_back(Step("KYX_TCloseDesign", 15, {0}));
    }
    if (steps.empty()) {
        std::fputs(kUsage, stderr);
        return kExitUsage;
    }

    KyxClient client;
    if (!client.Open(viewer, pid, &problem)) {
        std::fprintf(stderr, "kyxcall: %s\n", problem.c_str());
        return kExitFailed;
    }
    const int64_t attached = client.Attach();
    if (attached == KyxClient::kNoAnswer) {
        std::fprintf(stderr, "kyxcall: %s\n",
                     client.ClosedUnanswered()
                         ? "the viewer closed the connection without answering: it is at its "
                           "connection limit or out of descriptors"
                         : "the viewer did not answer the attach");
        return kExitFailed;
    }
    if (attached != KyxClient::kDone) {
        std::fprintf(stderr, "kyxcall: the viewer refused the attach: status %lld\n",
                     static_cast<long long>(attached));
        return kExitFailed;
    }
    // Each viewer's own records print field by field.
    const std::span<const KyxRecordLayout> layouts = viewer == "brasca"    ? PcbKyxLayouts()
                                                     : viewer == "selvane" ? SchKyxLayouts()
                                                                           : std::span<const KyxRecordLayout>();
    KyxScriptRunner runner(
        [&client](const std::string& function, const ParameterBlock& arguments,
                  ParameterBlock* answer) { return client.Call(function.c_str(), arguments, answer); },
        layouts);
    std::string output;
    const int exitCode = runner.Run(steps, &output) ? kExitOk : kExitFailed;
    std::fputs(output.c_str(), stdout);
    client.Detach();
    return exitCode;
}
