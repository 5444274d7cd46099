// Words for a picture that a panel fills in: a pet's skill picture and the skill's name beside
// it. Whoever fills the panel sets only the picture; the caption follows in the same frame.
#pragma once

#include <map>
#include <string>

#include "platform/game_object.h"
#include "platform/object_ref.h"

class PictureCaption : public engine::Behaviour<PictureCaption> {
public:
    engine::ObjectRef caption;                    // the text that names the picture
    std::map<std::string, std::string> captions;  // by sprite; a picture not listed gets no words

    void lateUpdate() override;

private:
    std::string named_;
    bool once_ = false;
};
