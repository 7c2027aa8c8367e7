#pragma once

#include <cstddef>
#include <functional>
#include <string>

#include "engine/Component.h"
#include "engine/PointerHandler.h"

namespace engine {

// A one-line text entry. While focused (a tap on it, or beginEditing()) it
// receives the typed UTF-8 text of Text input events; the text "\b" removes
// the last character and "\n" or "\r" submits (ends editing and calls
// onSubmit). Other control characters and text past `maxLength` characters
// are dropped. While any field is focused the engine's TextInput service is
// active, so the platform shows its keyboard or text entry.
class TextField : public Component, public PointerHandler {
public:
    const std::string& text() const { return text_; }
    void setText(std::string text);
    // Characters (UTF-8 code points), not bytes; 0 means no limit.
    std::size_t maxLength() const { return maxLength_; }
    void setMaxLength(std::size_t n) { maxLength_ = n; }
    std::size_t length() const;

    void beginEditing();
    void endEditing();
    bool editing() const { return editing_; }

    std::function<void(const std::string&)> onChanged;
    std::function<void(const std::string&)> onSubmit;

    // Called by the input router with typed text.
    void receiveText(const std::string& typed);

    void awake() override;
    void onDisable() override;
    void onPointerTap(const PointerEvent& e) override;

private:
    friend class InputRouter;
    // Appends printable text within the limit, applies "\b"; true if changed.
    bool receiveFiltered(const std::string& typed);

    std::string text_;
    std::size_t maxLength_ = 0;
    bool editing_ = false;
};

}  // namespace engine
