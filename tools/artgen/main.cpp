// artgen: draws the placeholder art and synthesises the placeholder sounds that the manifest
// names, into the build's generated-assets folder:
//   atlases/<Atlas>.png + atlases/<Atlas>.json, textures/<name>.png, sounds/<name>.wav
// Everything is deterministic, so two runs give the same bytes.
//
//   artgen --manifest tools/artgen/manifest.json --assets assets --out build/generated-assets
#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tools/artgen/Canvas.h"
#include "tools/artgen/Sound.h"
#include "tools/artgen/Styles.h"

namespace fs = std::filesystem;
using nlohmann::json;
using namespace artgen;

namespace {

// Turns the merged manifest into atlas, texture and sound files. main loads the JSON, folds in the
// extra manifests, then runs the Generator's steps in a fixed order. The drawing steps render
// Canvases, save them as loose textures where asked, and hand sprites to AddSprite, which files
// them under their atlas. Atlases stay in memory until WriteAtlases packs and saves them, because
// later steps may still add sprites. The set of taken sprite names is shared by the steps, so the
// first sprite of a given name in an atlas wins.
struct Sprite {
    std::string name;
    std::unique_ptr<Canvas> image;
    int border[4] = {0, 0, 0, 0};  // left, bottom, right, top
    // Top-left corner of the image on the atlas page. It means nothing until Pack has run.
    int x = 0, y = 0;
};

// One page in the making. Its height is not stored, because Pack works it out from the sprites.
struct Atlas {
    std::string name;
    // A starting width: WriteAtlas raises it when a sprite would not fit.
    int width = 1024;
    std::vector<Sprite> sprites;
};

// Names become both file paths below the output folder and sprite keys. A slash inside is allowed,
// so "MatchFlag/kr" lands in a subfolder, while a leading slash or ".." anywhere, even in "a..b",
// is refused.
bool SafeName(const std::string& n) {
    if (n.empty() || n.size() > 120 || n[0] == '/' || n.find("..") != std::string::npos) return false;
    // Unsigned, so that UTF-8 bytes from 0x80 up compare as large values and pass; as negative
    // chars they would count as below 0x20.
    for (unsigned char ch : n)
        if (ch < 0x20 || ch == '\\' || ch == ':') return false;
    return true;
}

// Reads bytes unchanged. Nothing is returned when the file cannot be opened; an empty file gives
// an empty string, so callers can tell the two apart.
std::optional<std::string> ReadFile(const fs::path& p) {
    std::ifstream f(p, std::ios::binary);
    if (!f) return std::nullopt;
    std::stringstream ss;
    ss << f.rdbuf();
    return ss.str();
}

// Writes a sibling ".tmp" file and renames it over the target, so a reader of the target does not
// meet half-written text.
bool WriteText(const fs::path& p, const std::string& text) {
    std::error_code ec;
    // The error is not looked at here: if the folder is missing, opening the temporary file fails
    // and that is reported instead.
    fs::create_directories(p.parent_path(), ec);
    fs::path tmp = p;
    tmp += ".tmp";
    {
        // The enclosing block closes the stream, and so flushes it, before the rename below.
        std::ofstream f(tmp, std::ios::binary | std::ios::trunc);
        f << text;
        if (!f) return false;
    }
    fs::rename(tmp, p, ec);
    return !ec;
}

// Shelf packing, tallest first; 2 px gaps hold a 1 px copy of each sprite's edge so that
// filtering at the sprite's border never reads a neighbour.
int Pack(Atlas& a) {
    // Sorting pointers leaves a.sprites in insertion order, which is also the order WriteAtlas
    // lists them in. The vector must not grow while these are in use.
    std::vector<Sprite*> order;
    for (auto& s : a.sprites) order.push_back(&s);
    // With heights descending, the first sprite on a shelf sets its height. The name breaks ties,
    // so the layout does not depend on the order in which equal heights were added.
    std::stable_sort(order.begin(), order.end(), [](Sprite* l, Sprite* r) {
        if (l->image->H() != r->image->H()) return l->image->H() > r->image->H();
        return l->name < r->name;
    });
    const int gap = 2;
    int x = gap, y = gap, shelf = 0;
    for (Sprite* s : order) {
        int w = s->image->W(), h = s->image->H();
        // Starts a new shelf when the sprite and its right gap would cross the edge. At width 64,
        // two 30x20 sprites and a 10x10 one go to (2,2), (2,24) since 34+30+2 is 66, and (34,24).
        // WriteAtlas has made the page wide enough for any single sprite, so a fresh shelf fits
        // it.
        if (x + w + gap > a.width) x = gap, y += shelf + gap, shelf = 0;
        s->x = x, s->y = y;
        x += w + gap;
        shelf = std::max(shelf, h);
    }
    // The height is 64 doubled until the last shelf and its gap fit: 46 rows used give 64, 100
    // give 128.
    int used = y + shelf + gap, height = 64;
    while (height < used) height *= 2;
    return height;
}

// Saves the image first and the JSON second, so a failed image leaves the JSON unwritten. Returns
// false if either fails.
bool WriteAtlas(Atlas& a, const fs::path& out) {
    // The 4 is Pack's 2 px gap on both sides of the widest sprite.
    for (auto& s : a.sprites)
        if (s.image->W() + 4 > a.width) a.width = s.image->W() + 4;
    // Must come before any drawing, since it fills in the x and y used below as well as the page
    // height.
    int height = Pack(a);
    Canvas page(a.width, height);
    for (auto& s : a.sprites) {
        page.Draw(*s.image, s.x, s.y);
        int w = s.image->W(), h = s.image->H();
        // Repeats the top and bottom pixel rows just outside the sprite. Neighbours are at least 2
        // px apart, so each one's copy has its own pixel of the gap.
        for (int i = 0; i < w; ++i) {
            page.SetPixelRgba(s.x + i, s.y - 1, s.image->PixelRgba(i, 0));
            page.SetPixelRgba(s.x + i, s.y + h, s.image->PixelRgba(i, h - 1));
        }
        // Running from -1 to h takes in the four corners too. The clamp maps -1 to row 0 and h to
        // row h-1, so corners repeat the sprite's corner pixels.
        for (int j = -1; j <= h; ++j) {
            int sj = std::clamp(j, 0, h - 1);
            page.SetPixelRgba(s.x - 1, s.y + j, s.image->PixelRgba(0, sj));
            page.SetPixelRgba(s.x + w, s.y + j, s.image->PixelRgba(w - 1, sj));
        }
    }
    if (!SavePng((out / "atlases" / (a.name + ".png")).string(), a.width, height, page.Rgba())) return false;
    json doc;
    doc["texture"] = a.name + ".png";
    doc["width"] = a.width;
    doc["height"] = height;
    doc["pixelSize"] = 1;
    doc["premultipliedAlpha"] = false;
    json list = json::array();
    // The rectangles cover the picture alone, without the repeated edge around it.
    for (auto& s : a.sprites)
        list.push_back({{"name", s.name},
                        {"x", s.x},
                        {"y", s.y},
                        {"w", s.image->W()},
                        {"h", s.image->H()},
                        {"border", {s.border[0], s.border[1], s.border[2], s.border[3]}},
                        {"padding", {0, 0, 0, 0}}});
    doc["sprites"] = std::move(list);
    return WriteText(out / "atlases" / (a.name + ".json"), doc.dump(1) + "\n");
}

// Minimal CSV: a header row, commas, double-quoted cells with "" for a quote.
std::vector<std::map<std::string, std::string>> ReadCsv(const std::string& text) {
    // Begins with one empty row so that rows.back() is valid from the first character.
    std::vector<std::vector<std::string>> rows(1);
    std::string cell;
    bool quoted = false;
    size_t i = 0;
    // Skips a UTF-8 byte order mark; otherwise it would stick to the first header cell and lookups
    // by that column name would miss.
    if (text.compare(0, 3, "\xEF\xBB\xBF") == 0) i = 3;
    for (; i < text.size(); ++i) {
        char ch = text[i];
        if (quoted) {
            // A doubled quote inside quotes adds one quote and skips its twin, so "a ""b""" reads
            // as a "b". Commas and line breaks inside quotes are kept as text.
            if (ch == '"' && i + 1 < text.size() && text[i + 1] == '"')
                cell += '"', ++i;
            else if (ch == '"')
                quoted = false;
            else
                cell += ch;
        } else if (ch == '"') {
            quoted = true;
        } else if (ch == ',') {
            rows.back().push_back(cell), cell.clear();
        } else if (ch == '\n' || ch == '\r') {
            // CR LF ends one row, not two; a lone CR or LF ends a row as well.
            if (ch == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
            rows.back().push_back(cell), cell.clear();
            rows.emplace_back();
        } else {
            cell += ch;
        }
    }
    // Keeps a last line that has no line break. After a final line break the last row has no
    // cells, and the loop below drops it.
    if (!cell.empty() || !rows.back().empty()) rows.back().push_back(cell);
    std::vector<std::map<std::string, std::string>> out;
    if (rows.empty()) return out;
    const auto& head = rows[0];
    for (size_t r = 1; r < rows.size(); ++r) {
        if (rows[r].empty() || (rows[r].size() == 1 && rows[r][0].empty())) continue;
        std::map<std::string, std::string> row;
        // A short row simply lacks its trailing columns, and cells beyond the header are ignored.
        // If a header repeats, the later column wins.
        for (size_t c = 0; c < head.size() && c < rows[r].size(); ++c) row[head[c]] = rows[r][c];
        out.push_back(std::move(row));
    }
    return out;
}

// Returns the first non-empty cell, trying the keys in order of preference. A missing column and
// an empty cell are treated alike, and both can end in "".
std::string Field(const std::map<std::string, std::string>& row, std::initializer_list<const char*> keys) {
    for (const char* k : keys)
        if (auto it = row.find(k); it != row.end() && !it->second.empty()) return it->second;
    return "";
}

// "PACK_BATTER" -> "Batter": the label a goods picture carries.
std::string TitleFromCode(std::string code) {
    // Prefixes are matched without regard to case and tried once each in this order. The code must
    // be longer than the prefix, so a bare "PACK_" is not cut down to nothing.
    for (const std::string head : {"card_", "pack_", "good_"}) {
        bool match = code.size() > head.size();
        for (size_t i = 0; match && i < head.size(); ++i)
            match = std::tolower(static_cast<unsigned char>(code[i])) == head[i];
        if (match) code = code.substr(head.size());
    }
    std::string out;
    bool start = true;
    for (char ch : code) {
        // An underscore becomes a space and makes the next character a capital: "GOOD_COIN_100"
        // loses its prefix and becomes "Coin 100".
        if (ch == '_') {
            out += ' ', start = true;
            continue;
        }
        out += start ? static_cast<char>(std::toupper(static_cast<unsigned char>(ch)))
                     : static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
        start = false;
    }
    return out;
}

// Picks a colour from the name alone, so a picture keeps its colour from run to run whatever else
// is in the tables.
Color HashColor(const std::string& s) {
    static const char* palette[] = {"#2f7fe0", "#36b24a", "#e0483a", "#f27b1c",
                                    "#8a4fd6", "#1d9aa8", "#c23d7a"};
    // 32-bit FNV-1a, relying on unsigned wraparound. It is written out because std::hash may give
    // different values between standard libraries.
    uint32_t h = 2166136261u;
    for (unsigned char ch : s) h = (h ^ ch) * 16777619u;
    // The 7 must equal the palette's length. Adding or reordering colours changes the colour of
    // existing pictures.
    return ParseColor(palette[h % 7]);
}

// State shared by the drawing steps. main fills in manifest, assets, out and fonts before calling
// any of them.
struct Generator {
    // Not const: looking up a missing top-level section inserts a null, which loops as empty and
    // is not an object, so an absent section produces nothing.
    json manifest;
    fs::path assets, out;
    // Borrowed from main, where the Fonts object outlives all the steps.
    Fonts* fonts = nullptr;
    // A map keeps atlases in name order, which fixes the order of writing, and its references stay
    // valid as atlases are added.
    std::map<std::string, Atlas> atlases;
    // Keys are "atlas/sprite", so two atlases may each hold a sprite of the same name.
    std::set<std::string> spriteNames;
    // Totals for main's closing line. Warnings do not change the exit code.
    int textures = 0, sounds = 0, warnings = 0;

    // Finds or creates an atlas. The width counts only on creation, so Atlases has to run before
    // the steps that add to an atlas by name with the default 1024.
    Atlas& AtlasNamed(const std::string& name, int width = 1024) {
        auto [it, fresh] = atlases.try_emplace(name);
        if (fresh) it->second.name = name, it->second.width = width;
        return it->second;
    }

    // Takes ownership of the image. On a refused or repeated name it returns false and the image
    // is freed, leaving the earlier sprite in place.
    bool AddSprite(const std::string& atlas, const std::string& name, std::unique_ptr<Canvas> image,
                   const json* border = nullptr) {
        if (!SafeName(name) || spriteNames.count(atlas + "/" + name)) return false;
        Sprite s;
        s.name = name;
        s.image = std::move(image);
        // A border is used only as an array of exactly four; any other shape leaves zeros, and a
        // non-integer member becomes 0.
        if (border && border->is_array() && border->size() == 4)
            for (int i = 0; i < 4; ++i)
                s.border[i] = (*border)[i].is_number_integer() ? (*border)[i].get<int>() : 0;
        spriteNames.insert(atlas + "/" + name);
        AtlasNamed(atlas).sprites.push_back(std::move(s));
        return true;
    }

    // The name may carry a folder: "MatchFlag/kr" is saved as textures/MatchFlag/kr.png.
    bool SaveTexture(const std::string& name, const Canvas& c) {
        if (!SafeName(name)) {
            std::fprintf(stderr, "artgen: unsafe texture name %s skipped\n", name.c_str());
            ++warnings;
            return false;
        }
        ++textures;
        return SavePng((out / "textures" / (name + ".png")).string(), c.W(), c.H(), c.Rgba());
    }

    // Draws an entry on a new canvas, each side held to 1..4096, so 0 becomes 1 and 5000 becomes
    // 4096. An unknown style still yields a picture, plus a warning.
    std::unique_ptr<Canvas> Styled(const json& entry, int w, int h) {
        auto c = std::make_unique<Canvas>(std::clamp(w, 1, 4096), std::clamp(h, 1, 4096));
        if (!DrawStyled(*c, *fonts, entry)) {
            std::fprintf(stderr, "artgen: %s: unknown style \"%s\", drawn as a named box\n",
                         entry.value("name", "?").c_str(), entry.value("style", "").c_str());
            ++warnings;
            DrawNamedBox(*c, *fonts, entry.value("name", "?"), ParseColor(entry.value("color", "#ff00ff")));
        }
        return c;
    }

    void Atlases() {
        for (auto& [name, a] : manifest["atlases"].items()) {
            // Registers the atlas with its manifest width even if it lists no sprites, since a
            // later step may fill it.
            AtlasNamed(name, a.value("size", 1024));
            for (auto& s : a["sprites"]) {
                int w = s.value("w", 32), h = s.value("h", 32);
                std::string sn = s.value("name", "");
                // The border pointer refers into the manifest and is read during this call only.
                if (!AddSprite(name, sn, Styled(s, w, h), s.contains("border") ? &s["border"] : nullptr)) {
                    std::fprintf(stderr, "artgen: sprite \"%s\" in %s skipped (unsafe or repeated)\n",
                                 sn.c_str(), name.c_str());
                    ++warnings;
                }
            }
        }
        // Loose textures belong to no atlas, so they are drawn on a local canvas and saved at
        // once.
        for (auto& t : manifest["textures"]) {
            Canvas c(std::clamp(t.value("w", 64), 1, 4096), std::clamp(t.value("h", 64), 1, 4096));
            if (!DrawStyled(c, *fonts, t)) {
                ++warnings;
                DrawNamedBox(c, *fonts, t.value("name", "?"), ParseColor(t.value("color", "#ff00ff")));
            }
            SaveTexture(t.value("name", ""), c);
        }
    }

    void Flags() {
        const json& f = manifest["flags"];
        if (!f.is_object()) return;
        std::string atlas = f.value("atlas", "MatchFlag");
        int w = f.value("w", 60), h = f.value("h", 40);
        for (auto& e : f["list"]) {
            FlagSpec entry;
            entry.code = e.value("code", "");
            entry.pattern = e.value("pattern", "h3");
            // Colours the list does not reach become grey: two given colours leave the third as
            // #cccccc.
            for (int i = 0; i < 3; ++i)
                entry.colors[i] =
                    ParseColor(e["colors"].is_array() && e["colors"].size() > static_cast<size_t>(i)
                                   ? e["colors"][i].get<std::string>()
                                   : "#cccccc");
            auto c = std::make_unique<Canvas>(w, h);
            DrawFlag(*c, *fonts, entry);
            // One drawing is saved under each prefix; "MatchFlag/" and code "kr" give
            // "MatchFlag/kr". This must precede the move into AddSprite, which takes the canvas
            // away.
            for (auto& prefix : f["textures"]) SaveTexture(prefix.get<std::string>() + entry.code, *c);
            AddSprite(atlas, entry.code, std::move(c));
        }
    }

    // Card pictures: the manifest's list, then every ImageName of the card tables.
    void Cards() {
        const json& cd = manifest["cards"];
        if (!cd.is_object()) return;
        std::string atlas = cd.value("atlas", "Card");
        int w = cd.value("w", 160), h = cd.value("h", 220);
        bool texture = cd.value("texture", true);
        std::vector<CardFace> faces;
        std::map<std::string, size_t> index;
        // Keeps one face per name. A repeat replaces the data but keeps the original position, so
        // the last table row to name a card decides its look.
        auto add = [&](CardFace f) {
            if (f.name.empty()) return;
            auto it = index.find(f.name);
            if (it != index.end()) {
                faces[it->second] = std::move(f);  // the table knows more than the manifest
                return;
            }
            index[f.name] = faces.size();
            faces.push_back(std::move(f));
        };
        for (auto& e : cd["list"]) {
            CardFace f;
            f.name = e.value("name", "");
            f.type = e.value("type", "BATTER");
            f.instant = e.value("instant", false);
            add(f);
        }
        for (auto& t : cd["tables"]) {
            auto text = ReadFile(assets / t.get<std::string>());
            // A table that cannot be read is passed over without a warning, so the tool also runs
            // without the game tables.
            if (!text) continue;
            for (auto& row : ReadCsv(*text)) {
                CardFace f;
                f.name = Field(row, {"ImageName"});
                std::string code = Field(row, {"AssetCode"});
                // Rows with no picture name are drawn under their asset code; with neither, add
                // drops them.
                if (f.name.empty()) f.name = code;
                f.type = Field(row, {"TBType"});
                std::string rank = Field(row, {"RankType"}), type = Field(row, {"Type"});
                // RankType must equal INSTANT exactly, while Type need only contain it.
                f.instant = rank == "INSTANT" || type.find("INSTANT") != std::string::npos;
                add(f);
            }
        }
        // Drawing waits until all tables are read, so each card is drawn once, from its final
        // data.
        for (auto& f : faces) {
            auto c = std::make_unique<Canvas>(w, h);
            DrawCard(*c, *fonts, f);
            if (texture) SaveTexture(f.name, *c);
            AddSprite(atlas, f.name, std::move(c));
        }
    }

    // Goods, packs and exchange pictures named by the tables, beside the manifest's own packs.
    void Goods() {
        const json& g = manifest["goods"];
        if (!g.is_object()) return;
        std::string atlas = g.value("atlas", "Shop");
        int w = g.value("w", 140), h = g.value("h", 170);
        bool texture = g.value("texture", true);
        std::vector<std::pair<std::string, std::string>> items;  // sprite name, label
        std::map<std::string, const json*> listed;
        for (auto& e : g["list"]) {
            items.emplace_back(e.value("name", ""), e.value("text", ""));
            // Points into the manifest, which this step leaves unchanged, so the pointers hold
            // until the drawing loop.
            listed[e.value("name", "")] = &e;
        }
        for (auto& t : g["tables"]) {
            auto text = ReadFile(assets / t.get<std::string>());
            if (!text) continue;
            for (auto& row : ReadCsv(*text)) {
                std::string image = Field(row, {"ImageName"});
                if (image.empty()) continue;
                std::string code = Field(row, {"AssetCode", "ExchangeID", "ID"});
                // The label comes from the row's code, or from the picture name when there is
                // none.
                items.emplace_back(image, TitleFromCode(code.empty() ? image : code));
            }
        }
        std::set<std::string> done;
        for (auto& [name, label] : items) {
            // The first item of a name wins, the reverse of Cards. Manifest entries were queued
            // first, so their label beats a table's.
            if (name.empty() || done.count(name)) continue;
            done.insert(name);
            // A picture the manifest already draws (coins, gems) is not drawn twice.
            bool elsewhere = false;
            // Sees only atlases filled so far, which is why Goods runs after the other sprite
            // steps. A name already in its own atlas is left for AddSprite to refuse.
            for (auto& [an, a] : atlases)
                if (an != atlas && spriteNames.count(an + "/" + name)) elsewhere = true;
            if (elsewhere) continue;
            std::unique_ptr<Canvas> c;
            auto it = listed.find(name);
            // A listed entry with a style is drawn by that style and may set its own size. Others
            // get a labelled box, coloured by the entry or, for table rows, by a hash of the name.
            if (it != listed.end() && it->second->contains("style")) {
                c = Styled(*it->second, it->second->value("w", w), it->second->value("h", h));
            } else {
                c = std::make_unique<Canvas>(w, h);
                DrawGood(
                    *c, *fonts, label,
                    it != listed.end() ? ParseColor(it->second->value("color", "#2f7fe0")) : HashColor(name));
            }
            if (texture) SaveTexture(name, *c);
            AddSprite(atlas, name, std::move(c));
        }
    }

    void Sounds() {
        for (auto& s : manifest["sounds"]) {
            std::string name = s.value("name", "");
            if (!SafeName(name)) {
                ++warnings;
                continue;
            }
            // Counts only the sounds that were really written.
            if (SaveWav((out / "sounds" / (name + ".wav")).string(), Synthesize(s))) ++sounds;
        }
    }

    bool WriteAtlases() {
        bool ok = true;
        for (auto& [name, a] : atlases)
            if (!a.sprites.empty()) ok = WriteAtlas(a, out) && ok;
        return ok;
    }
};

// Exit code 2 marks a wrong command line; failures while running return 1.
int Usage() {
    std::fprintf(stderr, "usage: artgen --manifest FILE --assets DIR --out DIR\n");
    return 2;
}

}  // namespace

// Adds a further manifest's atlases (sprites appended; a new atlas keeps its size), textures and
// sounds to the main one.
void MergeManifest(json& into, const json& more) {
    if (more.contains("atlases") && more["atlases"].is_object())
        for (auto& [name, a] : more["atlases"].items()) {
            // Creates the atlas if the main manifest lacks it. Its null "sprites" turns into an
            // array at the first push_back.
            json& target = into["atlases"][name];
            // The first manifest to state a size keeps it.
            if (!target.contains("size") && a.contains("size")) target["size"] = a["size"];
            if (a.contains("sprites") && a["sprites"].is_array())
                for (auto& s : a["sprites"]) target["sprites"].push_back(s);
        }
    // Only these lists and the atlases are merged; flags, cards, goods and the font come from the
    // main manifest alone.
    for (const char* list : {"textures", "sounds"})
        if (more.contains(list) && more[list].is_array())
            for (auto& e : more[list]) into[list].push_back(e);
}

int main(int argc, char** argv) {
    std::string manifestPath, assetsDir, outDir;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // Each option takes a value, so a last argument standing alone is an error.
        if (i + 1 >= argc) return Usage();
        if (a == "--manifest")
            manifestPath = argv[++i];
        else if (a == "--assets")
            assetsDir = argv[++i];
        else if (a == "--out")
            outDir = argv[++i];
        else
            return Usage();
    }
    // --assets may be left out; table paths are then taken relative to the working directory.
    if (manifestPath.empty() || outDir.empty()) return Usage();
    auto text = ReadFile(manifestPath);
    if (!text) {
        std::fprintf(stderr, "artgen: cannot read %s\n", manifestPath.c_str());
        return 1;
    }
    Generator g;
    // With exceptions off, bad JSON comes back as a discarded value, tested next.
    g.manifest = json::parse(*text, nullptr, false);
    if (g.manifest.is_discarded() || !g.manifest.is_object()) {
        std::fprintf(stderr, "artgen: %s is not a JSON object\n", manifestPath.c_str());
        return 1;
    }
    // Each screen's art lives in its own file beside the manifest (manifest.d/*.json, read in name
    // order), so screens made side by side never edit one shared list.
    fs::path extraDir = fs::path(manifestPath).parent_path() / "manifest.d";
    std::vector<fs::path> extras;
    std::error_code ec;
    // The error code form does not throw when the folder is missing; the loop then has nothing to
    // visit.
    for (auto& e : fs::directory_iterator(extraDir, ec))
        if (e.path().extension() == ".json") extras.push_back(e.path());
    // Directory order is unspecified. Sorting fixes the merge order, and with it which of two
    // repeated sprites is kept.
    std::sort(extras.begin(), extras.end());
    for (auto& path : extras) {
        auto more = ReadFile(path.string());
        // An unreadable file becomes null and so fails the same object test as bad JSON.
        json doc = more ? json::parse(*more, nullptr, false) : json();
        if (!doc.is_object()) {
            std::fprintf(stderr, "artgen: %s is not a JSON object\n", path.string().c_str());
            return 1;
        }
        MergeManifest(g.manifest, doc);
    }
    g.assets = assetsDir;
    g.out = outDir;
    if (TTF_Init() != 0) {
        std::fprintf(stderr, "artgen: TTF_Init: %s\n", TTF_GetError());
        return 1;
    }
    int rc = 0;
    {
        // Lives in an inner block so that the fonts are destroyed before TTF_Quit shuts the
        // library down.
        Fonts fonts(g.manifest.value("font", "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc"));
        if (!fonts.Ok()) {
            std::fprintf(stderr, "artgen: no font; install fonts-noto-cjk\n");
            rc = 1;
        } else {
            g.fonts = &fonts;
            // Order matters: Atlases sets the page sizes, Goods skips what earlier steps drew, and
            // WriteAtlases comes after every sprite is in.
            g.Atlases();
            g.Flags();
            g.Cards();
            g.Goods();
            g.Sounds();
            if (!g.WriteAtlases()) rc = 1;
            size_t sprites = 0;
            for (auto& [n, a] : g.atlases) sprites += a.sprites.size();
            std::printf("artgen: %zu atlases (%zu sprites), %d textures, %d sounds, %d warnings -> %s\n",
                        g.atlases.size(), sprites, g.textures, g.sounds, g.warnings, outDir.c_str());
        }
    }
    TTF_Quit();
    SDL_Quit();
    return rc;
}
