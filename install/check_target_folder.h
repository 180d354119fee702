// The folder page's Next: looks at the chosen folder, asks about a reinstall and removes the old product.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "platform/runtime/held_folder.h"

// What the folder check shows, and the page it runs on.
class FolderCheckView {
public:
    // Asks with the captions as buttons, in order; the 1-based number of the one chosen, 0 when the question
    // was closed without an answer.
    virtual int Ask(std::string_view title, std::string_view question, std::span<const std::string_view> captions) = 0;
    // A message without buttons, which the user closes.
    virtual void Tell(std::string_view title, std::string_view message) = 0;

protected:
    ~FolderCheckView() = default;
};

enum class FolderFinding {
    Refused,       // not an absolute path on a listed drive: nothing in it may be touched
    Empty,         // no product in it
    ProductThere,  // the product's executable (or a folder of its name) is in it
};

// What the look at a folder found. A product found is removed from the folder that was looked at, held open
// from the look to the removal: a link on the way to it, pointed elsewhere while the question is open, does
// not take the removal with it.
struct FolderLook {
    FolderFinding finding;
    held::Folder folder{};  // for ProductThere
};

// Judges `folder`, the folder as the user typed or browsed it; true when the installation page may open.
// Refuses it with a message, or asks whether to reinstall over the product found there and removes that product
// when the answer is yes.
bool CheckTargetFolder(const std::string& folder, FolderCheckView& view);

// The drive check, then whether the product is there; asks and changes nothing.
FolderLook LookAtTargetFolder(const std::string& folder);

// Ends the running product and deletes what product::kRemovedOnReinstall lists from the held `folder`, each
// entry as itself and no link followed. Nothing is reported: what cannot be ended or deleted stays, and the
// installation overwrites what it can.
void RemoveOldProduct(const held::Folder& folder);

// Whether the path is absolute on one of the drives ("D:"): a letter of a listed drive, in either case,
// then ":" and "\".
bool IsFolderOnListedDrive(std::string_view path, std::span<const std::string> drives);
