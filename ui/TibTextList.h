#pragma once

#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/gui/Label.h"
#include "engine/gui/ScrollBar.h"
#include "engine/gui/ScrollView.h"

// An unbounded list of text lines shown in a vertical scroll view with a fixed pool of label
// cells: as the view scrolls, the cell that left the view at one end moves to the other end and
// takes the neighbouring line. New lines go at the bottom, and the view follows the newest line
// until the player scrolls up to older ones.
//
// The component sits on the scroll view's content object, which sits at the scroll view's origin;
// the scroll view sits at its own parent's origin, and its panel's window spans from y = 0 down to
// minus its height. Cells are laid out downwards from y = 0, each label placed by its top edge.
class TibTextList : public engine::Component {
public:
    struct TextCell {
        int index = 0;  // the line shown, counted from 0 over every line added
        engine::Ref<gui::Label> label;
    };

    engine::Ref<gui::ScrollView> ScrollView;
    engine::Ref<gui::ScrollBar> ScrollBar;
    // Template of one cell: a label (top pivot, height following its text) with a drag forwarder.
    std::string LabelPrefab;
    int CellCount = 10;
    // Margins beyond the window's top and bottom within which an older or newer line is brought
    // in; the bottom one is also how far below the window the newest line may lie before the view
    // stops following new lines.
    int TopOffset = 100;
    int BottomOffset = 100;
    int FontSize = 52;

    // Appends a line; the label that shows it, or null while the player reads older lines (the
    // line is kept and comes into view as they scroll down) or when the list is not set up.
    gui::Label* Add(const std::string& text);

    int SetTextSize(int size);
    int SetTextSizeUp(int size);
    int SetTextSizeDown(int size);

    virtual void Clear();
    virtual std::string GetText(int idx) const;
    virtual int GetTextListSize() const;
    // One recycling step towards older (top) or newer (bottom) lines; true when a cell moved.
    virtual bool isAddTop();
    virtual bool isAddBottom();

    // The cell refilled in this frame (null when none) and the line it took.
    TextCell* ChangedCell();
    int ChangedIdx() const { return changedIdx_; }
    const std::vector<TextCell>& GetListTextCell() const { return mlistTextCell; }
    int GetCellCount() const { return CellCount; }

    static constexpr int kMinFontSize = 1;

protected:
    void Start() override;
    void Update() override;

    // A new cell from the template, for line mCount; null (logged) when the template is unusable.
    TextCell* createTextCell();
    // True when the newest laid-out line ends more than BottomOffset below the window: the player
    // has scrolled up.
    bool IsSeeBottomCell() const;
    void updateScroll();
    // Keeps the newest line in view when `following`; refreshes the scroll bars either way.
    void Follow(bool following);
    void updateTextCell();
    void addTopIdx();
    void minusTopIdx();

    // Places line mCount (showing `text`) below the content, or only counts it while the player
    // reads older lines. The pool index of the cell used, or -1.
    int PlaceLine(const std::string& text);
    bool Ready() const;
    int ScrollY() const;
    int PanelHeight() const;
    int CellY(const TextCell& c) const;
    int CellHeight(const TextCell& c) const;
    void SetCellY(TextCell& c, int y);
    void ApplyFontSize();
    // The content's laid-out bottom grows to include this cell.
    void Extend(const TextCell& c);

    std::vector<TextCell> mlistTextCell;
    std::vector<std::string> mlistText;
    int mStartHeight = 0;
    int mHeight = 0;
    int mCount = 0;
    int mTopIdx = 0;
    int mBottomIdx = 0;
    int mHeightOffset = 24;

private:
    int changedCell_ = -1;
    int changedIdx_ = 0;
    bool broken_ = false;
};
