#pragma once
// The maker's web address, kept once: the About box, the small print of
// every printed page and the guide's welcome page all show it from here.

// The address itself.
inline constexpr char MakerWebAddress[] = "www.marlven.example";
// Where a built-in text names the address: the text reader puts the address
// in its place, so that no text carries a copy of its own.
inline constexpr char MakerWebAddressField[] = "@MakerWebAddress@";
