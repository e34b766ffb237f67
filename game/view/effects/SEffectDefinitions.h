// The effect definitions of data/prototypes/effects.xml, read-only once
// loaded. The file's format (the root element may have any name):
//   <animations>
//     <animation name="" loop_count="0">            -1 endless, 0 and 1 once
//       <texture file="" fps="25" cols="4" rows="2" pivotx="0.5" pivoty="0.5"/>
//     </animation> ...                               a repeated name adds variants
//   </animations>
//   <effects>
//     <effect name="" max_turns_active="-1">         a repeated name replaces
//       <sequence>                                   alternatives, chosen by Play
//         <step probability="1.0">
//           <animation name="" offsetx="0" offsety="0" probability="1.0"
//                      scale_factor="1.0" delay_in_ms="0"/> ...
//           <sounds><sound><possible_sound file=""/> ...</sound> ...</sounds>
//         </step> ...
//       </sequence> ...
//     </effect> ...
//   </effects>
// A texture needs fps above 0 and cols, rows of at least 1; an effect needs
// at least one sequence, every sequence a step, every step an animation and
// every sound a possible_sound. Definitions that break this are skipped.
#pragma once

#include <string>
#include <vector>

namespace Korvath::Game {

// One texture variant of an animation name.
struct CAnimationDef {
    std::string file;
    int rows = 1;
    int cols = 1;
    float fps = 25.0f;
    float pivotX = 0.5f;
    float pivotY = 0.5f;
    int loopCount = 0; // -1 endless; 0 and 1 play once
};

struct SEffectAnimation {
    std::string name; // an animation name
    float probability = 1.0f;
    float offsetX = 0.0f;
    float offsetY = 0.0f;
    float scaleFactor = 1.0f;
    int delayMs = 0; // after the step begins
};

struct SEffectStep {
    std::vector<SEffectAnimation> animations;
    std::vector<std::vector<std::string>> sounds; // slots of WAV files, one played per slot
    float probability = 1.0f;                     // that the step shows anything
};

using SEffectSequence = std::vector<SEffectStep>;

struct CEffectDef {
    int maxTurnsActive = -1; // -1 unlimited
    std::vector<SEffectSequence> sequences;
};

} // namespace Korvath::Game
