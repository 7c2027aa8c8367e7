"""Skylines shared by the art generators (the battle backgrounds and the title's backdrop)."""


def ridge(width, base, amp, step, seed, smooth=False):
    # a deterministic line of peaks (or soft hills) across the width
    pts, x, k = [], 0, seed
    while x <= width:
        k = (k * 1103515245 + 12345) % 2147483648
        pts.append((x, base - amp * ((k >> 8) % 1000) / 1000.0))
        x += step
    if pts[-1][0] < width:
        pts.append((width, pts[-1][1]))
    if smooth:
        d = f"M0 {pts[0][1]:.0f} " + " ".join(
            f"Q{(x0 + x1) / 2:.0f} {min(y0, y1) - amp * 0.3:.0f} {x1:.0f} {y1:.0f}"
            for (x0, y0), (x1, y1) in zip(pts, pts[1:]))
    else:
        d = "M" + " L".join(f"{x:.0f} {y:.0f}" for x, y in pts)
    return d
