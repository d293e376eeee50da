#pragma once

// Test double of the image picker.

#include "platform/image.picker.h"

#include <QList>

namespace platform {

// Answers each pick with the next scripted answer (nothing = cancelled) and records what was asked.
class ScriptedImagePicker final : public ImagePicker {
public:
    struct Asked {
        int maxWidth = 0;
        int maxHeight = 0;
        int quality = 0;
    };

    QCoro::Task<PickedImage> pickImage(int maxWidth, int maxHeight, int quality) override
    {
        Asked a;
        a.maxWidth = maxWidth;
        a.maxHeight = maxHeight;
        a.quality = quality;
        asked.append(a);
        co_return PickedImage { .bytes = answers.isEmpty() ? std::nullopt : answers.takeFirst() };
    }

    QList<std::optional<QByteArray>> answers;
    QList<Asked> asked;
};

} // namespace platform
