/*
 * Turns the animations and effects sections of a document into two tables looked up by name.
 * Reading moves the document's one cursor, so each section saves its position and restores it on
 * the way out, and either section may be absent. Broken entries add a message and reading goes on.
 * Repeated reads add up: variants of an animation name accumulate, while a later effect replaces
 * an earlier one of the same name.
 */
#include "game/view/effects/CEffectTable.h"

#include "engine/xml/CXmlDocument.h"
#include "game/prototypes/CReadContext.h"

namespace Korvath::Game {

namespace {

using Prototypes::CReadContext;

// The first broken rule of the effect under the cursor; empty when sound.
std::string ReadEffect(CXmlDocument& document, CEffectDef& effect)
{
    // Only the first problem is kept, but reading goes on to the end of the effect. Inner rules
    // are tested before the outer ones that enclose them, so the message names the innermost fault
    // of the first bad branch.
    std::string problem;
    effect.maxTurnsActive = document.GetIntOrDefault("max_turns_active", -1);
    CReadContext::ForEachChild(document, "sequence", [&] {
        // The reference holds through the callback, because the outer list grows only when the
        // next sequence begins.
        SEffectSequence& sequence = effect.sequences.emplace_back();
        CReadContext::ForEachChild(document, "step", [&] {
            SEffectStep& step = sequence.emplace_back();
            step.probability = document.GetFloatOrDefault("probability", 1.0f);
            CReadContext::ForEachChild(document, "animation", [&] {
                SEffectAnimation& animation = step.animations.emplace_back();
                animation.name = document.GetStringOrDefault("name", "");
                animation.probability = document.GetFloatOrDefault("probability", 1.0f);
                animation.offsetX = document.GetFloatOrDefault("offsetx", 0.0f);
                animation.offsetY = document.GetFloatOrDefault("offsety", 0.0f);
                animation.scaleFactor = document.GetFloatOrDefault("scale_factor", 1.0f);
                animation.delayMs = document.GetIntOrDefault("delay_in_ms", 0);
            });
            CReadContext::ForEachChild(document, "sounds", [&] {
                CReadContext::ForEachChild(document, "sound", [&] {
                    std::vector<std::string>& slot = step.sounds.emplace_back();
                    CReadContext::ForEachChild(document, "possible_sound",
                                               [&] { slot.push_back(document.GetStringOrDefault("file", "")); });
                    // CEffect picks a file by a roll modulo the slot's size, so an empty slot
                    // would divide by zero.
                    if (slot.empty() && problem.empty()) {
                        problem = "a sound without possible_sound";
                    }
                });
            });
            if (step.animations.empty() && problem.empty()) {
                problem = "a step without animation";
            }
        });
        // CEffect takes the first step of a sequence without checking that there is one.
        if (sequence.empty() && problem.empty()) {
            problem = "a sequence without step";
        }
    });
    if (effect.sequences.empty() && problem.empty()) {
        problem = "no sequence";
    }
    return problem;
}

} // namespace

void CEffectTable::Read(CXmlDocument& document, const std::string& file, std::vector<std::string>& messages)
{
    document.ResetToRoot();
    ReadAnimations(document, file, messages);
    ReadEffects(document, file, messages);
}

void CEffectTable::ReadAnimations(CXmlDocument& document, const std::string& file, std::vector<std::string>& messages)
{
    document.PushPosition();
    if (!document.EnterChild("animations")) {
        // The early return has to pop as well, to keep each push matched.
        document.PopPosition();
        return;
    }
    CReadContext::ForEachChild(document, "animation", [&] {
        const std::string name = document.GetStringOrDefault("name", "");
        // Read once from the animation and copied into each of its texture variants. The default
        // of 0 plays one pass.
        const int loopCount = document.GetIntOrDefault("loop_count", 0);
        bool any = false;
        CReadContext::ForEachChild(document, "texture", [&] {
            // Set before the values are checked, so an animation whose textures are all rejected
            // gets their messages but not the one about having no texture.
            any = true;
            CAnimationDef variant;
            variant.file = document.GetStringOrDefault("file", "");
            variant.fps = document.GetFloat("fps");
            variant.cols = document.GetInt("cols");
            variant.rows = document.GetInt("rows");
            variant.pivotX = document.GetFloat("pivotx");
            variant.pivotY = document.GetFloat("pivoty");
            variant.loopCount = loopCount;
            // The frame time divides by fps; the frame count multiplies the grid.
            if (!(variant.fps > 0.0f) || variant.cols < 1 || variant.rows < 1 || variant.cols > 4096 ||
                variant.rows > 4096) {
                messages.push_back(file + ": animation \"" + name + "\": texture \"" + variant.file +
                                   "\" needs fps above 0 and cols, rows from 1 to 4096; skipped");
                return;
            }
            // The name enters the table only with its first valid variant. Growing the list can
            // move the variants already in it, so a pointer to one may not outlive a further read
            // of the same name.
            m_animations[name].push_back(std::move(variant));
        });
        if (!any) {
            messages.push_back(file + ": animation \"" + name + "\" has no texture; skipped");
        }
    });
    document.PopPosition();
}

void CEffectTable::ReadEffects(CXmlDocument& document, const std::string& file, std::vector<std::string>& messages)
{
    document.PushPosition();
    if (!document.EnterChild("effects")) {
        document.PopPosition();
        return;
    }
    CReadContext::ForEachChild(document, "effect", [&] {
        const std::string name = document.GetStringOrDefault("name", "");
        CEffectDef effect;
        // Filled as a local, so a rejected effect leaves the table untouched, including an earlier
        // definition of that name.
        const std::string problem = ReadEffect(document, effect);
        if (!problem.empty()) {
            messages.push_back(file + ": effect \"" + name + "\": " + problem + "; skipped");
            return;
        }
        m_effects[name] = std::move(effect);
    });
    document.PopPosition();
}

// Ends the life of each definition handed out. CEffect and CAnimation keep pointers to theirs, so
// those still in use must be gone first.
void CEffectTable::Clear()
{
    m_animations.clear();
    m_effects.clear();
}

// The pointer survives the table's growth, as the map does not move its elements, but a later read
// of the same name changes the definition behind it.
const CEffectDef* CEffectTable::FindEffect(const std::string& name) const
{
    const auto found = m_effects.find(name);
    return found != m_effects.end() ? &found->second : nullptr;
}

const std::vector<CAnimationDef>* CEffectTable::FindAnimation(const std::string& name) const
{
    const auto found = m_animations.find(name);
    // An empty list counts as not found, so a caller can pick from a non-null result without
    // checking its size.
    return found != m_animations.end() && !found->second.empty() ? &found->second : nullptr;
}

} // namespace Korvath::Game
