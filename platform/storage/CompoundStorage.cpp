// Compound files on libgsf. libgsf reads and writes the format but cannot change a file in
// place, so a file is loaded into a tree of nodes when it opens, changed there, and written
// back whole when the last handle on it goes.
#include "platform/storage/CompoundStorage.h"

#include <gsf/gsf.h>

#include <pthread.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <limits>
#include <mutex>
#include <type_traits>
#include <utility>

#include "platform/storage/CompoundDirectory.h"

namespace plat {

// Holds a compound file as a tree of nodes in memory and gives access to it through Storage and
// Stream handles. Opening reads the whole file, checks it, and lets libgsf parse it on a separate
// thread that fills the tree; creating writes an empty file at once. Handles share the document
// and its nodes by shared_ptr, so a change through one is seen by the others on the same node.
// Each change marks the document dirty, and the destructor, run when the last handle goes, writes
// the tree back. Names are kept in Windows-1252 and converted to and from UTF-8 only at the libgsf
// boundary.
struct CompoundNode {
    std::string name;
    bool isStorage = false;
    ClassId classId{};
    std::vector<uint8_t> data;
    std::vector<std::shared_ptr<CompoundNode>> children;
};

class CompoundDocument {
public:
    // The root starts as an empty storage, so a document for a new file can be saved without a
    // Load.
    CompoundDocument(std::string path, bool writable)
        : path_(std::move(path)), writable_(writable), root_(std::make_shared<CompoundNode>()) {
        root_->isStorage = true;
    }
    ~CompoundDocument() {
        if (dirty_) {
            // The old file stays as it was when the new one cannot be written.
            Save();
        }
    }

    StorageResult Load();
    StorageResult Save();

    const std::string& Path() const { return path_; }
    bool Writable() const { return writable_; }
    const std::shared_ptr<CompoundNode>& Root() const { return root_; }
    // Every operation that alters the tree through a handle has to call this, or the change is
    // lost when the document goes.
    void MarkDirty() { dirty_ = true; }

private:
    // The budget is shared by the whole recursion and counts the stream bytes that may still be
    // read.
    StorageResult LoadChildren(GsfInfile* dir, CompoundNode& node, int32_t depth, uint64_t* budget);

    std::string path_;
    bool writable_;
    bool dirty_ = false;
    std::shared_ptr<CompoundNode> root_;
};

namespace {

// Deeper nesting than this is taken for a damaged directory.
constexpr int32_t kMaxDepth = 256;
// Streams are held in memory and addressed with 32-bit counts.
constexpr uint64_t kMaxStreamSize = 0x7FFFFFFFu;
// 256 MiB, applied to the size reported by stat and again to the bytes actually read.
constexpr uint64_t kMaxFileSize = 256u << 20;
// Stack of the directory walk: a 128-byte entry costs libgsf well under 256 bytes of stack.
constexpr size_t kBaseStack = 16u << 20;
// Two bytes of stack for each file byte give a 128-byte directory entry 256 bytes. A file of 256
// MiB gets 16 + 512 = 528 MiB.
constexpr size_t kStackPerFileByte = 2;
constexpr size_t kMinFileSize = 512;  // one header sector
constexpr uint8_t kSignature[8] = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};

// Set while a file is read: libgsf reports damage it steps around (a bad block number, a
// directory loop, a stream longer than the file) only through its log, and such a file is
// refused rather than shown in part.
thread_local bool* tDamageSeen = nullptr;

// While a watch is active on this thread the message is swallowed and only the flag is kept;
// otherwise it goes to GLib's usual handler.
void OnGsfLog(const gchar* domain, GLogLevelFlags level, const gchar* message, gpointer) {
    if (tDamageSeen != nullptr) {
        *tDamageSeen = true;
        return;
    }
    g_log_default_handler(domain, level, message, nullptr);
}

// Both Load and Save call this before touching libgsf; call_once makes it work from several
// threads. GLib keeps handlers per log domain, hence one registration for each.
void InitGsf() {
    static std::once_flag once;
    std::call_once(once, [] {
        gsf_init();
        const auto levels = static_cast<GLogLevelFlags>(G_LOG_LEVEL_CRITICAL | G_LOG_LEVEL_WARNING);
        for (const char* domain : {"libgsf", "libgsf:msole", "libgsf:utils"}) {
            g_log_set_handler(domain, levels, OnGsfLog, nullptr);
        }
    });
}

// Collects libgsf's complaints for the scope it lives in. The flag pointer is thread-local, so the
// watch must be created on the thread that does the parsing. It points into this object, which is
// why copying is disabled, and the destructor restores an outer watch if there was one.
class DamageWatch {
public:
    DamageWatch() : previous_(tDamageSeen) { tDamageSeen = &seen_; }
    ~DamageWatch() { tDamageSeen = previous_; }
    DamageWatch(const DamageWatch&) = delete;
    DamageWatch& operator=(const DamageWatch&) = delete;
    bool Seen() const { return seen_; }

private:
    bool seen_ = false;
    bool* previous_;
};

// Windows-1252 bytes 0x80 to 0x9F; the five unassigned ones keep their code point.
constexpr uint16_t kHighTable[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// Bytes 0x80 to 0x9F go through the table; others equal their code point. 0xE9 becomes C3 A9, and
// 0x80 becomes 0x20AC and then E2 82 AC. No table value exceeds 0xFFFF, so three bytes are enough.
std::string AnsiToUtf8(const std::string& text) {
    std::string out;
    for (unsigned char c : text) {
        uint32_t code = c;
        if (c >= 0x80 && c <= 0x9F) {
            code = kHighTable[c - 0x80];
        }
        if (code < 0x80) {
            out += static_cast<char>(code);
        } else if (code < 0x800) {
            out += static_cast<char>(0xC0 | (code >> 6));
            out += static_cast<char>(0x80 | (code & 0x3F));
        } else {
            out += static_cast<char>(0xE0 | (code >> 12));
            out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (code & 0x3F));
        }
    }
    return out;
}

// The reverse of the table lookup in AnsiToUtf8. Code points 0x80 to 0x9F are not passed through
// directly: only those the table lists, such as 0x81, are found, and the rest become '?'.
char CodePointToAnsi(uint32_t code) {
    if (code < 0x80 || (code >= 0xA0 && code <= 0xFF)) {
        return static_cast<char>(code);
    }
    for (uint32_t i = 0; i < 32; ++i) {
        if (kHighTable[i] == code) {
            return static_cast<char>(0x80 + i);
        }
    }
    return '?';
}

// Names read from a file may hold any character; what has no ANSI form becomes '?'.
std::string Utf8ToAnsi(const char* text) {
    std::string out;
    if (text == nullptr) {
        return out;
    }
    const auto* p = reinterpret_cast<const unsigned char*>(text);
    while (*p != 0) {
        uint32_t code = *p;
        int extra = 0;
        // Sets the number of continuation bytes and strips the length bits from the lead byte. An
        // extra of -1 marks a byte that cannot start a sequence: a stray continuation byte, 0xC0,
        // 0xC1, or 0xF5 and above.
        if (code >= 0xF0 && code <= 0xF4) {
            extra = 3;
            code &= 0x07;
        } else if (code >= 0xE0) {
            extra = code <= 0xEF ? 2 : -1;
            code &= 0x0F;
        } else if (code >= 0xC2) {
            extra = 1;
            code &= 0x1F;
        } else if (code >= 0x80) {
            extra = -1;
        }
        ++p;
        bool valid = extra >= 0;
        for (int i = 0; valid && i < extra; ++i) {
            // The terminating zero fails this test too, so a sequence cut short never reads past
            // the end. The offending byte is not consumed and is decoded afresh: C3 41 gives "?A".
            if ((*p & 0xC0) != 0x80) {
                valid = false;
                break;
            }
            code = (code << 6) | (*p & 0x3F);
            ++p;
        }
        out += valid ? CodePointToAnsi(code) : '?';
    }
    return out;
}

// Ignores case for ASCII letters only, independent of the locale. Bytes from 0x80 up must match
// exactly, so 0xE4 and 0xC4 are different names.
bool SameName(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (size_t i = 0; i < a.size(); ++i) {
        unsigned char x = static_cast<unsigned char>(a[i]);
        unsigned char y = static_cast<unsigned char>(b[i]);
        if (x >= 'a' && x <= 'z') {
            x = static_cast<unsigned char>(x - 'a' + 'A');
        }
        if (y >= 'a' && y <= 'z') {
            y = static_cast<unsigned char>(y - 'a' + 'A');
        }
        if (x != y) {
            return false;
        }
    }
    return true;
}

// Applied to names of new children only; names loaded from a file are taken as they are. The
// length is in bytes, which equals characters in the one-byte encoding used here.
bool ValidName(const std::string& name) {
    if (name.empty() || name.size() > kStorageNameMax) {
        return false;
    }
    return name.find_first_of("/\\:!") == std::string::npos;
}

// The low two bits hold the access, where 3 is no valid value, and bits 4 to 6 hold the sharing
// mode. Sharing is only checked for range here.
StorageResult CheckMode(uint32_t mode) {
    if ((mode & 0x3) == 0x3 || (mode & 0x70) > kStorageShareDenyNone) {
        return kStorageInvalidFlag;
    }
    return kStorageOk;
}

bool ModeWrites(uint32_t mode) {
    return (mode & 0x3) != kStorageRead;
}

std::shared_ptr<CompoundNode> FindChild(const CompoundNode& node, const std::string& name) {
    for (const auto& child : node.children) {
        if (SameName(child->name, name)) {
            return child;
        }
    }
    return nullptr;
}

bool ReadWholeFile(const std::string& path, std::vector<uint8_t>* data, StorageResult* result) {
    struct stat info {};
    // Only a missing entry counts as file not found. Other failures, such as a path component that
    // is not a directory, are reported as a path problem.
    if (::stat(path.c_str(), &info) != 0) {
        *result = errno == ENOENT ? kStorageFileNotFound : kStoragePathNotFound;
        return false;
    }
    if (!S_ISREG(info.st_mode)) {
        *result = kStorageAccessDenied;
        return false;
    }
    if (static_cast<uint64_t>(info.st_size) > kMaxFileSize) {
        *result = kStorageTooLarge;
        return false;
    }
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) {
        *result = errno == EACCES ? kStorageAccessDenied : kStorageFileNotFound;
        return false;
    }
    data->clear();
    uint8_t chunk[65536];
    size_t got;
    while ((got = std::fread(chunk, 1, sizeof(chunk), file)) > 0) {
        // The file may have grown since stat, so the limit is enforced again while reading.
        if (data->size() + got > kMaxFileSize) {
            std::fclose(file);
            *result = kStorageTooLarge;
            return false;
        }
        data->insert(data->end(), chunk, chunk + got);
    }
    // fread returns 0 both at the end and on an error; ferror tells them apart and must be asked
    // before the file is closed.
    const bool failed = std::ferror(file) != 0;
    std::fclose(file);
    if (failed) {
        *result = kStorageReadFault;
        return false;
    }
    return true;
}

// Writes the subtree depth first. Each child is finished and closed before its next sibling is
// started, and a storage is closed only after its own children. The first failure ends the walk,
// and Save reports it.
bool WriteChildren(GsfOutfile* dir, const CompoundNode& node) {
    for (const auto& child : node.children) {
        GsfOutput* out = gsf_outfile_new_child(dir, AnsiToUtf8(child->name).c_str(),
                                               child->isStorage ? TRUE : FALSE);
        if (out == nullptr) {
            return false;
        }
        bool ok = true;
        if (child->isStorage) {
            gsf_outfile_msole_set_class_id(GSF_OUTFILE_MSOLE(out), child->classId.data());
            ok = WriteChildren(GSF_OUTFILE(out), *child);
        } else if (!child->data.empty()) {
            // An empty stream needs no write; creating and closing the child is enough to make it
            // exist.
            ok = gsf_output_write(out, child->data.size(), child->data.data()) != FALSE;
        }
        // The close stands first in the condition so that it runs even when writing failed.
        ok = gsf_output_close(out) != FALSE && ok;
        g_object_unref(out);
        if (!ok) {
            return false;
        }
    }
    return true;
}

}  // namespace

// Copies one directory level into node and recurses for storages. A child is attached only after
// it has loaded completely, and an error ends the walk at once. The root is at depth 0, so a
// storage at depth 257 is refused.
StorageResult CompoundDocument::LoadChildren(GsfInfile* dir, CompoundNode& node, int32_t depth,
                                             uint64_t* budget) {
    if (depth > kMaxDepth) {
        return kStorageFileCorrupt;
    }
    const int count = gsf_infile_num_children(dir);
    for (int i = 0; i < count; ++i) {
        GsfInput* input = gsf_infile_child_by_index(dir, i);
        if (input == nullptr) {
            return kStorageFileCorrupt;
        }
        auto child = std::make_shared<CompoundNode>();
        child->name = Utf8ToAnsi(gsf_infile_name_by_index(dir, i));
        StorageResult result = kStorageOk;
        // Being a GsfInfile is not enough to count as a storage; the child count must also be
        // non-negative. Everything else is read as a stream.
        if (GSF_IS_INFILE(input) && gsf_infile_num_children(GSF_INFILE(input)) >= 0) {
            child->isStorage = true;
            if (GSF_IS_INFILE_MSOLE(input)) {
                gsf_infile_msole_get_class_id(GSF_INFILE_MSOLE(input), child->classId.data());
            }
            result = LoadChildren(GSF_INFILE(input), *child, depth + 1, budget);
        } else {
            // The streams of an intact file fit in the file; more means a damaged allocation table.
            const gsf_off_t size = gsf_input_size(input);
            // The size is checked before the resize, so a damaged size cannot cause a huge
            // allocation. In a file of 10000 bytes, streams claiming 6000 and 5000 fail at the
            // second, when only 4000 are left.
            if (size < 0 || static_cast<uint64_t>(size) > *budget) {
                result = kStorageFileCorrupt;
            } else {
                *budget -= static_cast<uint64_t>(size);
                child->data.resize(static_cast<size_t>(size));
                size_t done = 0;
                while (done < child->data.size()) {
                    const size_t step = std::min<size_t>(child->data.size() - done, 65536);
                    if (gsf_input_read(input, step, child->data.data() + done) == nullptr) {
                        result = kStorageFileCorrupt;
                        break;
                    }
                    done += step;
                }
            }
        }
        g_object_unref(input);
        if (StorageFailed(result)) {
            return result;
        }
        node.children.push_back(std::move(child));
    }
    return kStorageOk;
}

// Checks run from cheap to costly: size and signature, then the directory chain, then the libgsf
// parse. On failure the tree has no children and the document is not dirty, so destroying it
// leaves the file alone.
StorageResult CompoundDocument::Load() {
    InitGsf();
    std::vector<uint8_t> bytes;
    StorageResult result = kStorageOk;
    if (!ReadWholeFile(path_, &bytes, &result)) {
        return result;
    }
    // Something that is no compound file at all gets its own result, distinct from a compound file
    // that is damaged.
    if (bytes.size() < kMinFileSize || !HasCompoundSignature(bytes.data(), bytes.size())) {
        return kStorageInvalidHeader;
    }
    // libgsf would spend minutes on a huge directory; such a file is refused first.
    result = CheckCompoundDirectory(bytes.data(), bytes.size());
    if (StorageFailed(result)) {
        return result;
    }
    // The input reads straight from bytes and does not own it, so bytes must outlive the input and
    // everything opened from it.
    GsfInput* input =
        gsf_input_memory_new(bytes.data(), static_cast<gsf_off_t>(bytes.size()), FALSE);
    if (input == nullptr) {
        return kStorageNoMemory;
    }
    // libgsf walks the directory tree recursively, one stack frame per sibling or child
    // link, and a damaged file can chain every entry into one line. The walk runs on a
    // thread whose stack holds the deepest chain the file's size allows.
    struct Job {
        CompoundDocument* self;
        GsfInput* input;
        uint64_t budget;
        StorageResult result;
    } job{this, input, bytes.size(), kStorageOk};
    // The lambda captures nothing, so it converts to the plain function pointer that
    // pthread_create takes. All it needs, and its result, travel through Job.
    auto run = [](void* arg) -> void* {
        Job& j = *static_cast<Job*>(arg);
        // Created here rather than in Load because the log flag is per thread. It must cover
        // LoadChildren as well, since reading a stream can also bring damage to light.
        DamageWatch damage;
        GError* error = nullptr;
        GsfInfile* ole = gsf_infile_msole_new(j.input, &error);
        if (error != nullptr) {
            g_error_free(error);
        }
        if (ole == nullptr) {
            j.result = kStorageFileCorrupt;
            return nullptr;
        }
        gsf_infile_msole_get_class_id(GSF_INFILE_MSOLE(ole), j.self->root_->classId.data());
        j.result = j.self->LoadChildren(ole, *j.self->root_, 0, &j.budget);
        g_object_unref(ole);
        // An earlier error keeps its own code; damage only turns an apparent success into a
        // failure.
        if (!StorageFailed(j.result) && damage.Seen()) {
            j.result = kStorageFileCorrupt;
        }
        return nullptr;
    };
    pthread_attr_t attributes;
    pthread_attr_init(&attributes);
    pthread_attr_setstacksize(&attributes, kBaseStack + bytes.size() * kStackPerFileByte);
    pthread_t thread;
    const int started = pthread_create(&thread, &attributes, run, &job);
    pthread_attr_destroy(&attributes);
    if (started != 0) {
        g_object_unref(input);
        return kStorageNoMemory;
    }
    // The thread uses job and bytes from this stack frame, so the join must come before either
    // goes away or the result is read.
    pthread_join(thread, nullptr);
    g_object_unref(input);
    // The root handle reports the path as its name. Save writes only the names of children, so
    // this never reaches the file.
    root_->name = path_;
    result = job.result;
    if (StorageFailed(result)) {
        // Drops what was loaded before the error, so a partial tree is never kept.
        root_->children.clear();
    }
    return result;
}

// Writes the whole tree, whatever was changed. The order of closing matters: the children, then
// the compound file, which completes its structure in the sink, and last the sink.
StorageResult CompoundDocument::Save() {
    InitGsf();
    // Cleared before the attempt, so a failed save is not repeated by the destructor.
    dirty_ = false;
    GError* error = nullptr;
    // The stdio output writes a new file beside the old one and renames it over on close.
    GsfOutput* sink = gsf_output_stdio_new(path_.c_str(), &error);
    if (error != nullptr) {
        g_error_free(error);
    }
    if (sink == nullptr) {
        return kStorageAccessDenied;
    }
    GsfOutfile* ole = gsf_outfile_msole_new(sink);
    bool ok = ole != nullptr;
    if (ok) {
        gsf_outfile_msole_set_class_id(GSF_OUTFILE_MSOLE(ole), root_->classId.data());
        ok = WriteChildren(ole, *root_);
        ok = gsf_output_close(GSF_OUTPUT(ole)) != FALSE && ok;
        g_object_unref(ole);
    }
    // Closing the compound file may have closed the sink already; it is not closed twice.
    if (!gsf_output_is_closed(sink)) {
        ok = gsf_output_close(sink) != FALSE && ok;
    }
    g_object_unref(sink);
    return ok ? kStorageOk : kStorageWriteFault;
}

// Stream

Stream::Stream(std::shared_ptr<CompoundDocument> document, std::shared_ptr<CompoundNode> node,
               uint32_t mode)
    : document_(std::move(document)), node_(std::move(node)), mode_(mode) {}

// Releasing the document here can drop its last reference, which writes pending changes to disk.
Stream::~Stream() = default;

std::string Stream::GetName() const {
    return node_->name;
}

uint64_t Stream::GetSize() const {
    return node_->data.size();
}

// Both must allow it: the mode the file was opened with and the mode of this handle.
bool Stream::CanWrite() const {
    return document_->Writable() && ModeWrites(mode_);
}

bool Stream::CanRead() const {
    return (mode_ & 0x3) != kStorageWrite;
}

// Reading at or past the end succeeds with a count of 0, so callers detect the end by done and not
// by the result. With 10 bytes and position 8, a request for 5 gives 2.
StorageResult Stream::Read(void* buffer, uint32_t count, uint32_t* done) {
    if (done != nullptr) {
        *done = 0;
    }
    if (buffer == nullptr && count > 0) {
        return kStorageInvalidParameter;
    }
    if (!CanRead()) {
        return kStorageAccessDenied;
    }
    const uint64_t size = node_->data.size();
    const uint64_t available = position_ < size ? size - position_ : 0;
    const uint32_t n = static_cast<uint32_t>(std::min<uint64_t>(count, available));
    if (n > 0) {
        std::memcpy(buffer, node_->data.data() + position_, n);
        position_ += n;
    }
    if (done != nullptr) {
        *done = n;
    }
    return kStorageOk;
}

// Writes at this handle's position and extends the stream when needed. After a Seek past the end
// the gap is filled with zeros: 2 bytes at position 10 of a 4-byte stream make it 12 long, with
// bytes 4 to 9 zero.
StorageResult Stream::Write(const void* buffer, uint32_t count, uint32_t* done) {
    if (done != nullptr) {
        *done = 0;
    }
    if (buffer == nullptr && count > 0) {
        return kStorageInvalidParameter;
    }
    if (!CanWrite()) {
        return kStorageAccessDenied;
    }
    const uint64_t end = position_ + count;
    if (end > kMaxStreamSize) {
        return kStorageTooLarge;
    }
    // Nothing to write means no growth and no dirty mark, even when the position is past the end.
    if (count == 0) {
        return kStorageOk;
    }
    if (end > node_->data.size()) {
        node_->data.resize(static_cast<size_t>(end));
    }
    std::memcpy(node_->data.data() + position_, buffer, count);
    position_ = end;
    document_->MarkDirty();
    if (done != nullptr) {
        *done = count;
    }
    return kStorageOk;
}

// Origin 0 counts from the start, 1 from the current position and 2 from the end; with 10 bytes,
// offset -3 from the end gives 7. A target past the end is allowed, and a failed seek leaves the
// position unchanged.
StorageResult Stream::Seek(int64_t offset, int32_t origin, uint64_t* position) {
    int64_t base = 0;
    if (origin == 1) {
        base = static_cast<int64_t>(position_);
    } else if (origin == 2) {
        base = static_cast<int64_t>(node_->data.size());
    } else if (origin != 0) {
        return kStorageInvalidFunction;
    }
    // The overflow test comes first so that base + offset is computed only when it fits. A base is
    // never negative, so a negative offset cannot overflow.
    if ((offset > 0 && base > std::numeric_limits<int64_t>::max() - offset) || base + offset < 0) {
        return kStorageSeekError;
    }
    position_ = static_cast<uint64_t>(base + offset);
    if (position != nullptr) {
        *position = position_;
    }
    return kStorageOk;
}

// Growing adds zero bytes. The position stays as it is, even when the stream now ends before it.
StorageResult Stream::SetSize(uint64_t size) {
    if (!CanWrite()) {
        return kStorageAccessDenied;
    }
    if (size > kMaxStreamSize) {
        return kStorageTooLarge;
    }
    node_->data.resize(static_cast<size_t>(size));
    document_->MarkDirty();
    return kStorageOk;
}

// Storage

Storage::Storage(std::shared_ptr<CompoundDocument> document, std::shared_ptr<CompoundNode> node,
                 uint32_t mode)
    : document_(std::move(document)), node_(std::move(node)), mode_(mode) {}

Storage::~Storage() = default;

std::string Storage::GetName() const {
    return node_->name;
}

bool Storage::CanWrite() const {
    return document_->Writable() && ModeWrites(mode_);
}

StorageResult Storage::GetClassId(ClassId* id) const {
    if (id == nullptr) {
        return kStorageInvalidParameter;
    }
    *id = node_->classId;
    return kStorageOk;
}

StorageResult Storage::SetClassId(const ClassId& id) {
    if (!CanWrite()) {
        return kStorageAccessDenied;
    }
    node_->classId = id;
    document_->MarkDirty();
    return kStorageOk;
}

// Compares the child's access with the file's, not with this storage's own mode.
StorageResult Storage::CheckChildMode(uint32_t mode) const {
    StorageResult result = CheckMode(mode);
    if (StorageFailed(result)) {
        return result;
    }
    // A child cannot be opened for more access than the file allows.
    if (ModeWrites(mode) && !document_->Writable()) {
        return kStorageAccessDenied;
    }
    return kStorageOk;
}

// Storages and streams open and are made alike; Handle says which of the two is meant.
template <typename Handle>
StorageResult Storage::OpenChild(const std::string& name, uint32_t mode,
                                 std::shared_ptr<Handle>* out) {
    constexpr bool kIsStorage = std::is_same_v<Handle, Storage>;
    if (out == nullptr) {
        return kStorageInvalidParameter;
    }
    out->reset();
    StorageResult result = CheckChildMode(mode);
    if (StorageFailed(result)) {
        return result;
    }
    std::shared_ptr<CompoundNode> child = FindChild(*node_, name);
    // A child of the other kind counts as not found, so a stream cannot be opened as a storage or
    // the reverse.
    if (child == nullptr || child->isStorage != kIsStorage) {
        return kStorageFileNotFound;
    }
    out->reset(new Handle(document_, child, mode));
    return kStorageOk;
}

StorageResult Storage::OpenStorage(const std::string& name, uint32_t mode,
                                   std::shared_ptr<Storage>* out) {
    return OpenChild(name, mode, out);
}

StorageResult Storage::OpenStream(const std::string& name, uint32_t mode,
                                  std::shared_ptr<Stream>* out) {
    return OpenChild(name, mode, out);
}

namespace {

// Adds or (with kStorageCreate) replaces the named child; the caller has checked the access.
StorageResult MakeChild(CompoundNode& parent, const std::string& name, uint32_t mode,
                        bool isStorage, std::shared_ptr<CompoundNode>* made) {
    if (!ValidName(name)) {
        return kStorageInvalidName;
    }
    auto child = std::make_shared<CompoundNode>();
    child->name = name;
    child->isStorage = isStorage;
    // Storages and streams share one set of names, so a stream can replace a storage. A
    // replacement takes the old child's place in the order, together with its whole subtree.
    // Handles open on the old node keep it alive, but it is no longer part of what gets saved.
    for (auto& existing : parent.children) {
        if (SameName(existing->name, name)) {
            if ((mode & kStorageCreate) == 0) {
                return kStorageAlreadyExists;
            }
            existing = child;
            *made = child;
            return kStorageOk;
        }
    }
    parent.children.push_back(child);
    *made = child;
    return kStorageOk;
}

}  // namespace

template <typename Handle>
StorageResult Storage::CreateChild(const std::string& name, uint32_t mode,
                                   std::shared_ptr<Handle>* out) {
    constexpr bool kIsStorage = std::is_same_v<Handle, Storage>;
    if (out != nullptr) {
        out->reset();
    }
    StorageResult result = CheckMode(mode);
    if (StorageFailed(result)) {
        return result;
    }
    // Stricter than opening: this storage's own handle must be writable, and so must the mode
    // asked for the child.
    if (!CanWrite() || !ModeWrites(mode)) {
        return kStorageAccessDenied;
    }
    std::shared_ptr<CompoundNode> child;
    result = MakeChild(*node_, name, mode, kIsStorage, &child);
    if (StorageFailed(result)) {
        return result;
    }
    document_->MarkDirty();
    // The child is made even when the caller wants no handle. The create flag concerns only this
    // call and is not kept in the handle's mode.
    if (out != nullptr) {
        out->reset(new Handle(document_, child, mode & ~kStorageCreate));
    }
    return kStorageOk;
}

StorageResult Storage::CreateStorage(const std::string& name, uint32_t mode,
                                     std::shared_ptr<Storage>* out) {
    return CreateChild(name, mode, out);
}

StorageResult Storage::CreateStream(const std::string& name, uint32_t mode,
                                    std::shared_ptr<Stream>* out) {
    return CreateChild(name, mode, out);
}

std::vector<std::string> Storage::ListNames() const {
    std::vector<std::string> names;
    names.reserve(node_->children.size());
    for (const auto& child : node_->children) {
        names.push_back(child->name);
    }
    return names;
}

// Files

StorageResult OpenCompoundFile(const std::string& path, uint32_t mode,
                               std::shared_ptr<Storage>* root) {
    if (root == nullptr) {
        return kStorageInvalidParameter;
    }
    root->reset();
    StorageResult result = CheckMode(mode);
    if (StorageFailed(result)) {
        return result;
    }
    // Opening never creates.
    if ((mode & kStorageCreate) != 0) {
        return kStorageInvalidFlag;
    }
    if (path.empty()) {
        return kStorageInvalidName;
    }
    // Each call loads a tree of its own, so two opens of the same path do not see each other's
    // unsaved changes.
    auto document = std::make_shared<CompoundDocument>(path, ModeWrites(mode));
    result = document->Load();
    if (StorageFailed(result)) {
        return result;
    }
    root->reset(new Storage(document, document->Root(), mode));
    return kStorageOk;
}

StorageResult CreateCompoundFile(const std::string& path, uint32_t mode,
                                 std::shared_ptr<Storage>* root) {
    if (root == nullptr) {
        return kStorageInvalidParameter;
    }
    root->reset();
    StorageResult result = CheckMode(mode);
    if (StorageFailed(result)) {
        return result;
    }
    if (path.empty()) {
        return kStorageInvalidName;
    }
    if (!ModeWrites(mode)) {
        return kStorageInvalidFlag;
    }
    struct stat info {};
    // Without the create flag an existing file is an error; with it, the file is replaced.
    if ((mode & kStorageCreate) == 0 && ::stat(path.c_str(), &info) == 0) {
        return kStorageAlreadyExists;
    }
    auto document = std::make_shared<CompoundDocument>(path, true);
    document->Root()->name = path;
    // Saving the empty document at once puts a valid file on disk and reports an unwritable path
    // here instead of when the last handle goes.
    result = document->Save();
    if (StorageFailed(result)) {
        return result;
    }
    root->reset(new Storage(document, document->Root(), mode & ~kStorageCreate));
    return kStorageOk;
}

// The size is compared first, so fewer than 8 bytes are never read past their end.
bool HasCompoundSignature(const void* bytes, size_t size) {
    return bytes != nullptr && size >= sizeof(kSignature) &&
           std::memcmp(bytes, kSignature, sizeof(kSignature)) == 0;
}

}  // namespace plat
