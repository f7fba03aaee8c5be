/*
 * Carries a typed key or a piece of text to the form's key filter and back. The input becomes
 * one-byte codes, Filter runs each through the field's handler, and what is left returns as UTF-8
 * in a Typed. A nullopt, or a Typed that is not taken, means the filter changed nothing and the
 * input stays as it was; the overloads with a view also show an error the handler raised.
 */
#include "window/Typing.h"

#include "window/ErrorDisplay.h"
#include "window/FormView.h"
#include "window/KeyFilters.h"
#include "window/Unit1.h"
#include "window/Utf8.h"

namespace mergedemo {

namespace {

std::optional<std::string> CharacterCodes(const TypedKey& key)
{
    if (key.ctrl && !key.alt) {
        // Ctrl with a place from '@' to '_' gives a control code: 'C' - '@' is 3. Ctrl+A yields no
        // code and so never reaches the filter.
        if (key.place < '@' || key.place > '_' || key.place == 'A')
            return std::nullopt;
        return std::string(1, static_cast<char>(key.place - '@'));
    }
    // No codes, yet not nullopt: Filter counts an empty string as taken, so Alt with a character
    // enters nothing. Ctrl and Alt together go on to the key's text.
    if (key.alt && !key.ctrl)
        return std::string();
    if (key.text.empty())
        return std::nullopt;
    return TextCodes(key.text);
}

// Each code through filter: the codes it kept, or the error that ended it.
Typed Filter(std::string_view codes, const KeyFilter& filter)
{
    Typed typed;
    std::string kept;
    // An error ends the loop at the code that raised it, and the codes kept before it are not
    // entered.
    typed.error = CatchError([&] {
        for (const char code : codes) {
            const auto given = static_cast<unsigned char>(code);
            unsigned char key = given;
            filter(key);
            // One changed code marks the whole input as taken, so the text then has to carry the
            // unchanged codes as well.
            typed.taken = typed.taken || key != given;
            if (key != 0)
                kept += static_cast<char>(key);
        }
    });
    typed.taken = typed.taken || codes.empty() || typed.error.has_value();
    if (typed.taken && !typed.error) {
        // The field receives characters, not the control codes the filter
        // let through.
        for (const char code : kept) {
            const auto key = static_cast<unsigned char>(code);
            if (key >= ' ' && key != 0x7f)
                AppendUtf8(Cp1251Char(key), typed.text);
        }
    }
    return typed;
}

KeyFilter FieldFilter(TForm1& form, Control field)
{
    // Holds the form by reference, so the filter must not outlive it.
    return [&form, field](unsigned char& key) { form.KeyPress(field, key); };
}

Typed Shown(Typed typed, FormView& view)
{
    if (typed.error)
        ShowError(view, *typed.error);
    return typed;
}

} // namespace

std::optional<std::string> KeyCodes(const TypedKey& key)
{
    if (key.meta)
        return std::nullopt;
    std::string codes;
    switch (key.kind) {
    case TypedKey::Kind::Other: return std::nullopt;
    case TypedKey::Kind::Character: return CharacterCodes(key);
    // One character each, assigned as such: GCC 12 at -O3 takes the copy of
    // a one-character literal for an overlapping memcpy (-Wrestrict).
    case TypedKey::Kind::Backspace: codes.assign(1, key.ctrl ? '\x7f' : '\b'); break;
    case TypedKey::Kind::Enter: codes.assign(1, key.ctrl ? '\n' : '\r'); break;
    case TypedKey::Kind::Escape: codes.assign(1, '\x1b'); break;
    }
    // Alt alone empties the codes, as in CharacterCodes.
    if (key.alt && !key.ctrl)
        codes.clear();
    return codes;
}

std::string TextCodes(std::string_view text)
{
    std::string codes;
    // DecodeUtf8 moves at forward. A character outside the code page becomes '?', and the filter
    // judges it as that.
    for (std::size_t at = 0; at < text.size();)
        codes += static_cast<char>(Cp1251Code(DecodeUtf8(text, at)));
    return codes;
}

std::optional<Typed> TypeKey(const TypedKey& key, const KeyFilter& filter)
{
    const std::optional<std::string> codes = KeyCodes(key);
    if (!codes)
        return std::nullopt;
    return Filter(*codes, filter);
}

Typed TypeText(std::string_view text, const KeyFilter& filter)
{
    return Filter(TextCodes(text), filter);
}

std::optional<Typed> TypeKey(TForm1& form, FormView& view, Control field, const TypedKey& key)
{
    std::optional<Typed> typed = TypeKey(key, FieldFilter(form, field));
    if (typed)
        return Shown(std::move(*typed), view);
    return typed;
}

Typed TypeText(TForm1& form, FormView& view, Control field, std::string_view text)
{
    return Shown(TypeText(text, FieldFilter(form, field)), view);
}

std::optional<char16_t> TypeChar(TForm1& form, FormView& view, Control field, char16_t c)
{
    const std::string code(1, static_cast<char>(Cp1251Code(c)));
    const Typed typed = Shown(Filter(code, FieldFilter(form, field)), view);
    if (!typed.taken)
        return c; // a character outside the code page passes as it came
    std::size_t at = 0;
    if (typed.text.empty())
        return std::nullopt;
    // One code went in, so the text holds one character at most, and the code page's characters
    // all fit in 16 bits.
    return static_cast<char16_t>(DecodeUtf8(typed.text, at));
}

} // namespace mergedemo
