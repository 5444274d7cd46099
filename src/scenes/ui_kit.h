// Small builders for UI scene data: boxes, pictures, texts with the game's outline, bars,
// buttons and pulses. Every scene's panels are made of these.
#pragma once

#include <functional>
#include <string>

#include "platform/animator.h"
#include "platform/ui_rect.h"
#include "platform/ui_widgets.h"
#include "platform/world.h"

namespace scenes::ui {

// The dark ink of every outline.
inline const engine::Color kInk = engine::Color::hex("#1b1433");

engine::GameObject& node(engine::World& world, const std::string& name, engine::GameObject& parent, engine::UiRect rect);
// A picture that lets taps through; with `native` set it keeps that aspect inside its box.
engine::UiImage& image(engine::World& world, const std::string& name, engine::GameObject& parent, engine::UiRect rect,
                       const std::string& picture, engine::Vec2 native = {});
engine::UiText& text(engine::World& world, const std::string& name, engine::GameObject& parent, engine::UiRect rect,
                     const std::string& value, float size, engine::TextAlign align = engine::TextAlign::Center,
                     engine::Color color = engine::colors::white);
// A bar whose fill is a left-pivoted child scaled in x; the fill comes back in fillOut.
engine::GameObject& bar(engine::World& world, const std::string& name, engine::GameObject& parent, engine::UiRect rect,
                        engine::Color fillTint, engine::GameObject** fillOut);
// A button with a face picture and a label.
engine::GameObject& button(engine::World& world, const std::string& name, engine::GameObject& parent, engine::UiRect rect,
                           const std::string& face, const std::string& label, float labelSize, std::function<void()> onClick);
// A gentle scale pulse; with a flag it beats only while the flag is on.
engine::Animator& pulse(engine::GameObject& o, float amount, float period, const std::string& flag = {});

}  // namespace scenes::ui
