#pragma once

#include "content/school/SchoolGeometry.h"
#include "content/school/SchoolMap.h"
#include "tests/content/SchoolProbe.h"

// The game's school, built once for all the school tests.
struct SchoolWorld {
  const content::SchoolMap& map;
  content::SchoolGeometry geometry;
  SchoolProbe solid;  // rays against the colliders

  static const SchoolWorld& Get() {
    static const SchoolWorld world{content::SchoolMap::Standard()};
    return world;
  }

 private:
  explicit SchoolWorld(const content::SchoolMap& m)
      : map(m), geometry(content::SchoolGeometry::Build(m)), solid(*geometry.colliders) {}
};
