#pragma once
// The names of the shop's button objects. Scripted input clicks buttons by object name, so the level
// must name them exactly so.
namespace ShopButtonNames {

inline constexpr const char* kBirthSpeed = "shop.birth_speed";
inline constexpr const char* kPlayerSpeed = "shop.player_speed";
inline constexpr const char* kMotherSpeed = "shop.mother_speed";
inline constexpr const char* kClose = "shop.close";

}  // namespace ShopButtonNames
