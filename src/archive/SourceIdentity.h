#pragma once

#include <filesystem>

#include "base/FileIdentity.h"
#include "base/Result.h"
#include "font/FontSource.h"

namespace orvex {

// The identity of a font's source file as it stands on disk now: the stamp of the file and
// the hash of the font's bytes in it (the whole file; for an archive, its font entry once
// unpacked). Fails, with ErrorKind::NotFound for a file that is gone, when the file cannot be
// read, is larger than any font of its kind, or its font entry cannot be unpacked.
Result<FileIdentity> ReadIdentity(FontSource::Kind kind, const std::filesystem::path& path);

// The same for a source a document holds, read only when the file's stamp differs from the
// one the document kept: an unchanged stamp gives the identity kept.
Result<FileIdentity> CurrentIdentity(const FontSource& source);

// Whether the font's bytes at the source differ from those the document read or last saved
// there. A file that is gone or cannot be read counts as changed; a change that leaves the
// font's bytes as they were (another entry of an archive, a new time) does not.
bool FontChangedAtSource(const FontSource& source);

}  // namespace orvex
