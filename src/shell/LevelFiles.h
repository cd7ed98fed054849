#pragma once
// Where a level movie comes from and how its download progress reads.
//
// The file name of a level is made from its number alone ("Zova" + N +
// ".qhm"), so nothing a server or a save file says can change which path or
// address is opened. Levels up to the chapter's bundled count are read from
// "Asset/" in the app folder; every other level is fetched from the level
// server and must match the SHA-256 digest compiled in for it. A level
// without a digest is never fetched.
#include <cstdint>
#include <string>
#include <string_view>

namespace qh {

inline constexpr std::string_view kMovieExtension = ".qhm";
inline constexpr std::string_view kBundledFolder = "Asset/";

// "Zova" + n + ".qhm"; n must be positive.
std::string levelFileName(int n);
// The lower-case hex SHA-256 of level n's movie, or empty when there is none.
std::string_view levelDigest(int n);
// loaded / total as a whole per cent, half rounded up, clamped to 0..100;
// 0 when the total is unknown (0).
int percentLoaded(uint64_t loaded, uint64_t total);

}  // namespace qh
