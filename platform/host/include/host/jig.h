// A drag sequence: the host moves the cursor, calls the sampler for each position, lets the
// jig update its entity and draws it, until the user accepts a point, types a keyword,
// presses Enter or cancels.
//
// A plain MoEdJig can also read one point or one string without dragging (acquirePoint and
// acquireString outside drag()). Points are in world coordinates.
#pragma once

#include <string>

#include <sdk/ge/point3d.h>

class OdDbEntity;

class MoEdJig {
  public:
    enum DragStatus {
        kNoChange = -6,  // the cursor did not move since the last sample
        kCancel = -4,
        kOther = -3,  // text that is no keyword
        kNull = -1,   // an empty answer (Enter)
        kNormal = 0,
        kKW1 = 1,  // keyword 1 to 9 of the keyword list
        kKW2,
        kKW3,
        kKW4,
        kKW5,
        kKW6,
        kKW7,
        kKW8,
        kKW9,
    };

    MoEdJig();
    virtual ~MoEdJig();
    MoEdJig(const MoEdJig&) = delete;
    MoEdJig& operator=(const MoEdJig&) = delete;

    // Runs the drag; the status the drag ended with.
    DragStatus drag();
    // Called for every cursor position; reads it with acquirePoint. The base returns kNormal.
    virtual DragStatus sampler();
    // Called after the sampler gave kNormal; false when the entity could not follow.
    virtual bool update();
    // The entity drawn while dragging (null: nothing drawn).
    virtual OdDbEntity* entity() const;

    DragStatus acquirePoint(OdGePoint3d& point);
    DragStatus acquirePoint(OdGePoint3d& point, const OdGePoint3d& basePoint);
    // At most 2048 characters and the terminator.
    DragStatus acquireString(wchar_t (&text)[2049]);

    void setDispPrompt(const wchar_t* prompt);
    const wchar_t* dispPrompt() const;
    // "local ... _ global ..."; keyword i (from 1) ends a drag with status i.
    void setKeywordList(const wchar_t* keywords);
    const wchar_t* keywordList() const;
    void setUserInputControls(int controls);
    int userInputControls() const;

  private:
    struct Drag;
    DragStatus acquire(OdGePoint3d& point, const OdGePoint3d* basePoint);

    std::wstring m_prompt;
    std::wstring m_keywords;
    int m_controls = 0;
    Drag* m_drag = nullptr;  // the drag in progress
};
