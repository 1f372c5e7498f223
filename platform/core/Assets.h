// Authored content on disk: where the asset folder is, and loading every
// record of one kind under a folder of it. Each *.json file is one record,
// parsed and checked by the caller's parser through AssetValue, so a bad
// file is reported as "file: field: problem" and never half-loaded.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/core/Assets/AssetError.h"
#include "platform/core/Assets/AssetValue.h"

namespace tanglo {

class Assets {
public:
    // The asset folder, first of:
    //   1. the folder given to SetRoot (tests, a command-line option);
    //   2. $TANGLO_ASSETS when set and not empty;
    //   3. the folder given to SetBuildRoot, if it exists (the game passes
    //      its compile-time TANGLO_ASSET_DIR; platform code cannot see it);
    //   4. "assets" in the working directory, if it exists (kept relative,
    //      so messages read "assets/Levels/003.json: ...");
    //   5. "assets" beside the executable, if it exists;
    //   6. "assets", which then fails clearly on the first load.
    static std::filesystem::path Root();
    // An empty path clears the choice.
    static void SetRoot(std::filesystem::path root);
    static void SetBuildRoot(std::filesystem::path root);
    // Root() / relative, e.g. Path("Levels").
    static std::filesystem::path Path(const std::filesystem::path& relative) {
        return Root() / relative;
    }

    // Every *.json file under `dir`, subfolders included, ordered by their
    // path below `dir` (plain byte order: zero-pad numbered names). Names
    // starting with '.' (editor leftovers) are skipped. Fails for a folder
    // that does not exist.
    static std::vector<std::filesystem::path> ListJson(const std::filesystem::path& dir);

    // Parses JSON text; a syntax error, a number beyond a double or nesting
    // deeper than MaxJsonDepth is an AssetError naming `name`, the line, the
    // column and the byte offset.
    static constexpr size_t MaxJsonDepth = 256;
    static nlohmann::json ParseJson(std::string_view text, const std::string& name);
    static nlohmann::json ReadJson(const std::filesystem::path& file);

    // Runs `parse(const AssetValue& root) -> T` over a parsed document.
    // Any other exception the parser lets out is turned into an AssetError
    // for the document.
    template <class Parse>
    static auto ParseRecord(const nlohmann::json& doc, const std::string& name, Parse&& parse)
        -> std::invoke_result_t<Parse&, const AssetValue&> {
        try {
            return parse(AssetValue::Root(doc, name));
        } catch (const AssetError&) {
            throw;
        } catch (const std::exception& e) {
            throw AssetError(name, "", e.what());
        }
    }
    // A record from JSON text that did not come from a file (the sim's boards).
    template <class Parse>
    static auto ParseText(std::string_view text, const std::string& name, Parse&& parse) {
        std::optional<std::invoke_result_t<Parse&, const AssetValue&>> out;
        ParseTextWith(text, name, [&](const AssetValue& root) { out.emplace(parse(root)); });
        return std::move(*out);
    }
    template <class Parse>
    static auto LoadFile(const std::filesystem::path& file, Parse&& parse) {
        std::optional<std::invoke_result_t<Parse&, const AssetValue&>> out;
        LoadFileWith(file, [&](const AssetValue& root) { out.emplace(parse(root)); });
        return std::move(*out);
    }

    // Every record under `dir`, in ListJson order; the first bad file
    // throws its AssetError and nothing is returned.
    template <class Parse>
    static auto LoadAll(const std::filesystem::path& dir, Parse&& parse) {
        std::vector<std::invoke_result_t<Parse&, const AssetValue&>> out;
        for (auto& f : ListJson(dir)) out.push_back(LoadFile(f, parse));
        return out;
    }
    // The same, but a bad file (or a missing folder) is added to `errors`
    // and skipped, for tools that report every problem in one go.
    template <class Parse>
    static auto LoadAll(const std::filesystem::path& dir, Parse&& parse,
                        std::vector<AssetError>& errors) {
        std::vector<std::invoke_result_t<Parse&, const AssetValue&>> out;
        std::vector<std::filesystem::path> files;
        try {
            files = ListJson(dir);
        } catch (const AssetError& e) {
            errors.push_back(e);
        }
        for (auto& f : files) {
            try {
                out.push_back(LoadFile(f, parse));
            } catch (const AssetError& e) {
                errors.push_back(e);
            }
        }
        return out;
    }

private:
    // ParseRecord over a document that lives only for the call. The
    // document stays in the .cpp, so this header needs no more than the
    // declarations of the JSON library.
    static void ParseTextWith(std::string_view text, const std::string& name,
                              const std::function<void(const AssetValue&)>& parse);
    static void LoadFileWith(const std::filesystem::path& file,
                             const std::function<void(const AssetValue&)>& parse);
};

}  // namespace tanglo
