#pragma once

#include "CalculatorFields.h"
#include "ReadingColumns.h"

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace veldra {

// The window fields as a table row needs them: the five edits and the three
// captions that have columns (rating, colour code, discomfort). Colours and
// the guide lines have no column, so they are not kept. The edits show the
// row's own texts without copying them until the action writes one.
class TableFields final : public CalculatorFields {
public:
    using Texts = std::array<std::string_view, kReadingCount>;

    // Shows `texts` in the edits, in the window's field order. They are
    // referred to, not copied: they must outlive the use of these fields.
    void Load(const Texts& texts) { edits_ = texts; }

    // The edits as shown now: the loaded texts, or what the action wrote.
    const Texts& Edits() const { return edits_; }
    std::string_view Label1Caption() const { return label1Caption_; }
    std::string_view Label13Caption() const { return label13Caption_; }
    std::string_view Label15Caption() const { return label15Caption_; }

    std::string Text(InputField field) const override {
        return std::string(edits_[static_cast<std::size_t>(field)]);
    }
    void SetText(InputField field, std::string_view text) override {
        std::string& written = written_[static_cast<std::size_t>(field)];
        written.assign(text);
        edits_[static_cast<std::size_t>(field)] = written;
    }
    void SetLabel1Caption(std::string_view caption) override { label1Caption_.assign(caption); }
    void SetLabel1Colour(Rgb) override {}
    void SetLabel13Caption(std::string_view caption) override { label13Caption_.assign(caption); }
    void SetLabel13Colour(Rgb) override {}
    void ClearMemo1() override {}
    void AppendMemo1Line(std::string_view) override {}
    void SetLabel15Caption(std::string_view caption) override { label15Caption_.assign(caption); }

private:
    Texts edits_{"0", "0", "0", "10", "1"}; // as the window starts
    std::array<std::string, kReadingCount> written_;
    std::string label1Caption_ = "0";
    std::string label13Caption_;
    std::string label15Caption_;
};

} // namespace veldra
