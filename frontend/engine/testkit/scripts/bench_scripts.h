#pragma once
// Scripts the native and the wasm benchmarks both time, so their figures compare.

namespace velmo {

// A star with a label and a centre line, sized from the shape: the kind of drawing a render
// script does.
inline constexpr const char* kRenderBenchScript = R"((let* [w (. shape "width")
       h (. shape "height")
       cx (/ w 2)
       cy (/ h 2)
       r (/ (min w h) 2)
       corner (fn* (i) (let* [a (* i (/ pi 5))
                              rr (if (= 0 (- i (* 2 (floor (/ i 2))))) r (/ r 2))]
                         [(+ cx (* rr (sin a))) (- cy (* rr (cos a)))]))
       points (map corner (list 0 1 2 3 4 5 6 7 8 9))
       box (. geometry "boundingRect" points)]
  (do
    (. canvas "setStrokeWidth" 2)
    (. canvas "setFillColor" "$slate4")
    (. canvas "polygon" points)
    (. canvas "strokeRect" 0 0 w h)
    (. canvas "line" 0 cy w cy)
    (. canvas "fillText" 4 16 (str "w=" w " h=" h " " (. geometry "width" box)))
    nil)))";

inline constexpr const char* kFibonacciBenchScript =
    "(do (def! fib (fn* (n) (if (< n 2) n (+ (fib (- n 1)) (fib (- n 2)))))) (fib 15))";

}  // namespace velmo
