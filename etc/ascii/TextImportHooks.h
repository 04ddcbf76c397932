// The three steps of a text design import that depend on the viewer reading it: preparing its
// state, completing the design after a clean read, releasing everything afterwards. Each
// program installs its own at start-up.
#pragma once

class TextImportHooks {
public:
    virtual ~TextImportHooks() = default;

    // The progress dialog, the log (with withLog), the counts and the keyword table; false when
    // they cannot be made. The default prepares the state that every import shares.
    virtual bool PrepareTextImport(const char* path, bool withLog);
    // Completes the design after a read that was neither cancelled nor had an error. The
    // default has no design to complete.
    virtual void FinishTextImport() {}
    // Releases everything of the import; safe after any partial preparation.
    virtual void CleanupTextImport();
};

// The installed hooks, or the defaults.
TextImportHooks& TheTextImportHooks();
// Installs (not owned); null goes back to the defaults. Answers the previous hooks.
TextImportHooks* SetTextImportHooks(TextImportHooks* hooks);
