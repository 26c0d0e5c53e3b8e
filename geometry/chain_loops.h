// The loops of a chain that comes back through a vertex it passed before.
#pragma once
#include <cstddef>
#include <utility>
#include <vector>

// Two ends written with six decimals from one point lie this close.
constexpr double SAME_POINT = 2e-6;

// A chain of lines and arcs that comes back through a vertex it passed
// before (a frame and its title block chained through their common
// corner) split there into its loops.  `vertices` are the chain's n + 1
// vertices, its element i running from vertex i to vertex i + 1; the
// result lists the elements of each piece in chain order: every loop that
// closes at an earlier open vertex (the earliest of several within the
// tolerance), in the order they close, then what is
// left (the chain's own closing loop, or an open chain with its loops
// taken out).  A chain without such a vertex comes back whole as one
// piece.  A single element that ends where it starts, and a loop that
// stays within four tolerances of its vertex, are not taken out of a
// longer chain.  Nor is a loop taken out where the chain does not leave
// the vertex again: when the rest of the chain stays within four
// tolerances of it (or, where it came back to the very point, within two
// millionths), the vertex only closes the chain over a gap the tolerance
// bridges, and what is left stays in one piece with the loop.  Vertices
// closer than `tol` are one; a tolerance that is not positive, or a chain
// of fewer than three elements, splits nothing.
// The work grows about linearly with the chain.
std::vector<std::vector<std::size_t>> split_at_touching_vertices(
    const std::vector<std::pair<double, double>>& vertices, double tol);
