#pragma once
// StuffTimeModelType: a slot timer's kind. The make timer cooks the item; the burn timer runs once
// it is cooked and burns it at its end.
enum class StuffTimeModelType : int { MAKE = 0, FAIL = 1 };
