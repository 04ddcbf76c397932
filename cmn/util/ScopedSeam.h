// Seams installed for an object's life: the value goes in through the seam's setter on
// construction and the one it replaced comes back when the object goes, and start-up steps
// that are undone the same way. Members of these types install in declaration order and put
// back in the reverse.
#pragma once

#include <memory>
#include <type_traits>

template <auto Set>
class ScopedSeam;

// Set is the seam's setter, taking the seam's value (a pointer to its interface or a function)
// and answering the one before. A setter that answers nothing has no previous one to keep: the
// seam goes back to none.
template <class Previous, class Value, Previous (*Set)(Value)>
class ScopedSeam<Set> {
    static_assert(std::is_void_v<Previous> || std::is_same_v<Previous, Value>,
                  "a seam's setter answers the value it replaced, or nothing");

    struct NoObject {};
    using Object = std::conditional_t<std::is_class_v<std::remove_pointer_t<Value>>,
                                      std::remove_pointer_t<Value>, NoObject>;

public:
    // Installs a value someone else keeps alive for longer than this.
    explicit ScopedSeam(Value value) : previous_(Install(value)) {}
    // Installs an object of its own, deleted once the previous value is back.
    template <class Implementation>
    explicit ScopedSeam(std::unique_ptr<Implementation> object)
        : object_(std::move(object)), previous_(Install(object_.get())) {}
    ~ScopedSeam() { Set(previous_); }
    ScopedSeam(const ScopedSeam&) = delete;
    ScopedSeam& operator=(const ScopedSeam&) = delete;

private:
    static Value Install(Value value) {
        if constexpr (std::is_void_v<Previous>) {
            Set(value);
            return Value{};
        } else {
            return Set(value);
        }
    }

    std::unique_ptr<Object> object_;
    Value previous_;
};

// A start-up step for an object's life: the first function runs on construction, the second
// when the object goes.
class ScopedStep {
public:
    ScopedStep(void (*run)(), void (*undo)()) : undo_(undo) { run(); }
    ~ScopedStep() { undo_(); }
    ScopedStep(const ScopedStep&) = delete;
    ScopedStep& operator=(const ScopedStep&) = delete;

private:
    void (*undo_)();
};
