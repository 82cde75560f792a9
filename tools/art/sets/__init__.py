"""Art sets: each module has build(art) that registers its sprites and animations."""
