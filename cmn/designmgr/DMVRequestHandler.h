// A link of the chain through which a design manager panel asks its pages and lists for
// objects. A handler that does not answer a request passes it on unchanged.
#pragma once

struct DMVRequest;

class DMVRequestHandler {
public:
    explicit DMVRequestHandler(DMVRequestHandler* next = nullptr) : next_(next) {}
    virtual ~DMVRequestHandler() = default;

    void SetNextHandler(DMVRequestHandler* next) { next_ = next; }
    DMVRequestHandler* GetNextHandler() const { return next_; }

    // Passes the request to the next handler; dropped at the end of the chain.
    virtual void HandleRequest(DMVRequest& request) {
        if (next_ != nullptr) {
            next_->HandleRequest(request);
        }
    }

private:
    DMVRequestHandler* next_;
};
