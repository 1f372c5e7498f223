// The UI's text replacement table and the font rich labels get. Every shown
// text passes through the table once (AutoFont) or whenever code sets it
// (Replace), which is how authored wording is swapped for the final one.
#pragma once

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/WorldLocal.h"

namespace tanglo {

class Text;

class FontMgr : public Component {
public:
    static constexpr const char* TableFile = "text/ObjectsInfo.txt";

    // The table as text: key=value lines.
    std::string objectsInfoListText;
    // Font given to rich-text labels; "" leaves their font alone.
    std::string richFontAsset;

    // The live instance, or null before one is created.
    static FontMgr* Instance() { return _instance.Get(); }

    // Parses objectsInfoListText into the table (replacing what was there).
    void ReadInfo();
    // The longest text replacements may make; no label shows more.
    static constexpr size_t MaxTextLength = 16 * 1024;

    // The text with each key found in it replaced by its value, keys in the
    // table's order, each seeing what the earlier ones made of the text. A
    // replacement that would pass MaxTextLength is left out (with a warning,
    // once).
    std::string GetObjectInfoByID(std::string text) const;
    const std::vector<std::pair<std::string, std::string>>& objectInfoDict() const {
        return _objectInfoDict;
    }

    // The label's text through the table. Without a FontMgr the text stays.
    static void Replace(Text& label);

    // The shipped table's text; "" with an error line when it cannot be read.
    static std::string LoadTable(const std::filesystem::path& file);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    struct InstanceTag {};
    static inline const WorldRef<FontMgr, InstanceTag> _instance{};
    // In file order; a vector because the order decides chained replacements.
    std::vector<std::pair<std::string, std::string>> _objectInfoDict;
    mutable bool _warnedTooLong = false;
};

}  // namespace tanglo
