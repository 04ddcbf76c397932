// Shared fixtures of the change-event tests: a stand-in attribute with copy hooks that count
// live copies, an observer that logs every notification it gets, design hooks that give a
// design a real observer manager, and ECO hooks with a scripted net manager.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "cmn/database/Design.h"
#include "cmn/database/DesignChangeEvent.h"
#include "cmn/database/EcoEvent.h"
#include "cmn/database/EcoMgr.h"
#include "cmn/database/Observer.h"
#include "cmn/database/ObserverMgr.h"

namespace test {

// The attribute as events see it; handed over as an opaque Attr pointer.
struct TestAttr {
    AttrText text;
};

// No real Attr stands behind the returned pointer, so it may only be carried around and turned
// back with FromAttr. It stays valid no longer than the TestAttr it was made from.
inline const Attr* AsAttr(const TestAttr& a) {
    return reinterpret_cast<const Attr*>(&a);
}
// Expects a non-null pointer that came from AsAttr or CopyAttr; callers that may hold null, such
// as LogObserver::A, test for it first.
inline const TestAttr& FromAttr(const Attr* a) {
    return *reinterpret_cast<const TestAttr*>(a);
}

// Installs itself as the attribute copy hooks for its lifetime and puts the earlier hooks back at
// the end. Nested instances must therefore end in reverse order, or a dead object would be
// reinstalled.
class TestAttrHooks : public AttrCopyHooks {
public:
    TestAttrHooks() : previous_(SetAttrCopyHooks(this)) {}
    ~TestAttrHooks() override { SetAttrCopyHooks(previous_); }

    // With failCopies set the copy is refused with null and live stays as it was. Otherwise the
    // copy is a heap TestAttr that has to come back through DeleteAttr: two copies and one
    // deletion leave live at 1.
    Attr* CopyAttr(const Attr& attr) override {
        if (failCopies) {
            return nullptr;
        }
        ++live;
        return reinterpret_cast<Attr*>(new TestAttr(FromAttr(&attr)));
    }
    // Takes only what CopyAttr returned, because the delete has to see the type that was
    // allocated. A test that finds live back at its starting value knows that copies and deletions
    // balanced.
    void DeleteAttr(Attr* attr) override {
        --live;
        delete reinterpret_cast<TestAttr*>(attr);
    }
    AttrText GetAttrText(const Attr& attr) override { return FromAttr(&attr).text; }

    bool failCopies = false;
    int live = 0;

private:
    AttrCopyHooks* previous_;
};

// An event that counts how many of its kind are alive.
class CountedEvent : public DesignChangeEvent {
public:
    // The counter belongs to the caller and must outlive the event and all its clones, since each
    // destructor writes to it.
    explicit CountedEvent(int* live, std::string tag = "") : live_(live), tag_(std::move(tag)) {
        ++*live_;
    }
    // Delegates so that a copy is counted too. The implicit copy constructor would share the
    // counter without raising it, and the destructors would then push it below zero. The base part
    // is default-constructed, not copied.
    CountedEvent(const CountedEvent& other) : CountedEvent(other.live_, other.tag_) {}
    ~CountedEvent() override { --*live_; }
    // The clone shares the counter and the tag: cloning one live event brings the count to 2, and
    // deleting either brings it back to 1.
    DesignChangeEvent* Clone() const override { return new CountedEvent(*this); }
    // Defined after LogObserver, because its dynamic_cast needs the complete type.
    void Dispatch(Observer* observer) override;
    const std::string& Tag() const { return tag_; }

private:
    int* live_;
    std::string tag_;
};

// Logs "Name(arg,arg)" per notification; "|" marks the end of a batch.
class LogObserver : public Observer {
public:
    // Without a log the observer writes to its own vector. Given a shared one, several observers
    // log into a single sequence, which shows the order among them; the name is put before each
    // entry to tell them apart. A shared vector must outlive the observer. A copied observer would
    // still point at the log of its source.
    explicit LogObserver(std::vector<std::string>* log = nullptr, std::string name = "")
        : log_(log != nullptr ? log : &own), name_(std::move(name)) {}

    void Add(const std::string& text) { log_->push_back(name_ + text); }
    // Gives "name=value", so an attribute named W with value 5 is logged as W=5; a null pointer
    // becomes the word null instead of being read.
    static std::string A(const Attr* a) {
        return a == nullptr ? "null" : FromAttr(a).text.name + "=" + FromAttr(a).text.value;
    }

    void OnGateSwap(const AString& a, int32_t b, const AString& c, int32_t d) override {
        Add("GateSwap(" + a + "," + std::to_string(b) + "," + c + "," + std::to_string(d) + ")");
    }
    void OnPinSwap(const AString& a, const AString& b, const AString& c,
                   const AString& d) override {
        Add("PinSwap(" + a + "," + b + "," + c + "," + d + ")");
    }
    void OnNetRename(const AString& a, const AString& b) override {
        Add("NetRename(" + a + "," + b + ")");
    }
    void OnNetAdd(const AString& a) override { Add("NetAdd(" + a + ")"); }
    void OnNetDelete(const AString& a) override { Add("NetDelete(" + a + ")"); }
    void OnNetNodeAdd(const AString& a, const AString& b, const AString& c) override {
        Add("NetNodeAdd(" + a + "," + b + "," + c + ")");
    }
    void OnNetNodeDelete(const AString& a, const AString& b, const AString& c) override {
        Add("NetNodeDelete(" + a + "," + b + "," + c + ")");
    }
    void OnNetMerge(const AString& a, const AString& b) override {
        Add("NetMerge(" + a + "," + b + ")");
    }
    // Logs just the name from the net copy, and null if no copy was passed, so a test can tell a
    // split without a copy from one with it.
    void OnNetSplit(const AString& a, const EcoNetCopy* n) override {
        Add("NetSplit(" + a + "," + (n != nullptr ? n->name : AString("null")) + ")");
    }
    void OnCompMove(const AString& a) override { Add("CompMove(" + a + ")"); }
    void OnCompAdd(const AString& a, const AString& b, const AString& c) override {
        Add("CompAdd(" + a + "," + b + "," + c + ")");
    }
    void OnCompDelete(const AString& a) override { Add("CompDelete(" + a + ")"); }
    void OnCompReplace(const AString& a, const AString& b, const AString& c) override {
        Add("CompReplace(" + a + "," + b + "," + c + ")");
    }
    void OnWasIs(const AString& a, const AString& b) override { Add("WasIs(" + a + "," + b + ")"); }
    void OnAttrAdd(const Attr* a) override { Add("AttrAdd(" + A(a) + ")"); }
    void OnAttrModify(const Attr* a) override { Add("AttrModify(" + A(a) + ")"); }
    void OnAttrDelete(const AString& a) override { Add("AttrDelete(" + a + ")"); }
    void OnDesignCleared() override { Add("DesignCleared()"); }
    void OnCompAttrAdd(const AString& c, const Attr* a) override {
        Add("CompAttrAdd(" + c + "," + A(a) + ")");
    }
    void OnCompAttrDelete(const AString& c, const AString& a) override {
        Add("CompAttrDelete(" + c + "," + a + ")");
    }
    void OnLayerAttrModified(const AString& l, const Attr* a) override {
        Add("LayerAttrModified(" + l + "," + A(a) + ")");
    }
    // Joins the names with commas in the order received: A and B give NetsChanged(A,B), and an
    // empty list gives NetsChanged().
    void OnNetsChanged(const std::vector<AString>& nets) override {
        std::string all;
        for (const AString& n : nets) {
            all += (all.empty() ? "" : ",") + n;
        }
        Add("NetsChanged(" + all + ")");
    }
    void OnNetAttrModify(const AString& n, const Attr* a) override {
        Add("NetAttrModify(" + n + "," + A(a) + ")");
    }
    void OnNetAttrDelete(const AString& n, const AString& a) override {
        Add("NetAttrDelete(" + n + "," + a + ")");
    }
    void OnNetClassRename(const AString& a, const AString& b) override {
        Add("NetClassRename(" + a + "," + b + ")");
    }
    void OnNetClassAttrAdd(const AString& c, const Attr* a) override {
        Add("NetClassAttrAdd(" + c + "," + A(a) + ")");
    }
    void OnNetClassNetDelete(const AString& c, const AString& n) override {
        Add("NetClassNetDelete(" + c + "," + n + ")");
    }
    void OnClassToClassAttrDelete(const AString& a, const AString& b, const AString& c) override {
        Add("ClassToClassAttrDelete(" + a + "," + b + "," + c + ")");
    }
    void OnRoomRename(const AString& a, const AString& b) override {
        Add("RoomRename(" + a + "," + b + ")");
    }
    void OnRoomComponentAdd(const AString& a, const AString& b) override {
        Add("RoomComponentAdd(" + a + "," + b + ")");
    }
    void OnRoomAttrDeleted(const AString& r, const Attr* a) override {
        Add("RoomAttrDeleted(" + r + "," + A(a) + ")");
    }
    void OnPadPropertyChange(const AString& a) override { Add("PadPropertyChange(" + a + ")"); }
    void OnPadStyleRename(const AString& a, const AString& b) override {
        Add("PadStyleRename(" + a + "," + b + ")");
    }
    void OnShowConnectionChanged(const AString& a) override {
        Add("ShowConnectionChanged(" + a + ")");
    }
    // Logs only whether an object was passed, since an address would differ from run to run and
    // could not be compared with a fixed text.
    void OnObjectSelectionChanged(MorvelObj* o) override {
        Add(std::string("ObjectSelectionChanged(") + (o == nullptr ? "null" : "obj") + ")");
    }
    void OnAllObjectSelectionChanged(bool f) override {
        Add(std::string("AllObjectSelectionChanged(") + (f ? "true" : "false") + ")");
    }
    void OnObjectFlipped(MorvelObj* o) override {
        Add(std::string("ObjectFlipped(") + (o == nullptr ? "null" : "obj") + ")");
    }
    // The marker is written before the callback runs, so whatever onBatchEnd causes to be logged
    // stands after the end of this batch. The marker carries the observer's name like other
    // entries: an observer named x logs x|.
    void OnEventsProcessed() override {
        Add("|");
        if (onBatchEnd) {
            onBatchEnd();
        }
    }

    // Stays empty when the constructor was given a shared log.
    std::vector<std::string> own;
    // Optional; lets a test act from inside the end-of-batch notification. An empty function is
    // skipped.
    std::function<void()> onBatchEnd;

private:
    std::vector<std::string>* log_;
    std::string name_;
};

// Reports only to a LogObserver; with any other observer the cast gives null and the event passes
// without a trace.
inline void CountedEvent::Dispatch(Observer* observer) {
    if (auto* log = dynamic_cast<LogObserver*>(observer)) {
        log->Add("Counted(" + tag_ + ")");
    }
}

// Designs made while it lives own a real observer manager, flushed by their update bracket.
class ObserverDesignHooks : public DesignHooks {
public:
    // As with the attribute hooks, the previous hooks are kept and restored, so instances must be
    // nested.
    ObserverDesignHooks() : previous_(SetDesignHooks(this)) {}
    ~ObserverDesignHooks() override { SetDesignHooks(previous_); }
    // Each call allocates a new manager, which is meant to be released through DeleteObserverMgr
    // below.
    ObserverMgr* CreateObserverMgr(Design*) override { return new ObserverMgr; }
    void DeleteObserverMgr(ObserverMgr* mgr) override { delete mgr; }
    // Needs a non-null manager, unlike the deletion above, which accepts null.
    void FlushObservers(ObserverMgr* mgr) override { mgr->Flush(); }

private:
    DesignHooks* previous_;
};

// Nets by name for splits, and a record of undo registrations.
class TestEcoHooks : public EcoHooks {
public:
    TestEcoHooks() : previous_(SetEcoHooks(this)) {}
    ~TestEcoHooks() override { SetEcoHooks(previous_); }

    bool HasMainWindow() override { return mainWindow; }
    // The step is recorded before the scripted result is returned, so refused registrations show
    // up in undoSteps too. The entry is kept as a bare pointer and is not deleted here.
    bool RegisterEcoUndo(Design*, int32_t kind, EcoEvent* entry) override {
        undoSteps.push_back({kind, entry});
        return undoSucceeds;
    }
    // Notes on every call, even one that finds no net, whether the design's ECO manager was
    // recording at that moment; a missing design or manager counts as false. An unknown name
    // returns false and leaves the output untouched.
    bool CopyNet(Design* design, const char* name, EcoNetCopy* out) override {
        recordingDuringCopy.push_back(design != nullptr && design->ecoMgr != nullptr &&
                                      design->ecoMgr->IsRecording());
        // The name becomes a string key, so it must not be null, and the match is case-sensitive.
        auto it = nets.find(name);
        if (it == nets.end()) {
            return false;
        }
        *out = it->second;
        return true;
    }

    bool mainWindow = true;
    bool undoSucceeds = true;
    std::vector<std::pair<int32_t, EcoEvent*>> undoSteps;
    std::map<std::string, EcoNetCopy> nets;
    // One entry per CopyNet call, in call order.
    std::vector<bool> recordingDuringCopy;

private:
    EcoHooks* previous_;
};

}  // namespace test
