#pragma once

#include <cstdint>
#include <map>
#include <span>
#include <vector>

#include "base/Result.h"
#include "font/FontSource.h"
#include "font/GlyphTable.h"

namespace orvex {

// What a recovery file keeps of a document with unsaved changes: its font, every glyph as
// it stands (also values the font file cannot hold), where the font came from, and when the
// changes were kept.
struct RecoveryRecord {
    GlyphTable font;
    FontSource source;
    std::int64_t keptAt = 0;  // seconds since 1970, UTC

    bool operator==(const RecoveryRecord&) const = default;
};

std::vector<std::uint8_t> EncodeRecovery(const RecoveryRecord& record);
// The same for a font with some glyphs kept in place of its own (an editor session's work),
// made without a copy of the font into the room of `buffer` (a former result, whose bytes go),
// so that keeping the changes costs a step next to nothing.
std::vector<std::uint8_t> EncodeRecovery(const GlyphTable& font,
                                         const std::map<int, Glyph>& changedGlyphs,
                                         const FontSource& source, std::int64_t keptAt,
                                         std::vector<std::uint8_t> buffer = {});

// Fails, saying what is wrong, on bytes that are not a whole recovery file of this program.
// A size or value out of range is refused before anything is made of it.
Result<RecoveryRecord> DecodeRecovery(std::span<const std::uint8_t> bytes);

}  // namespace orvex
