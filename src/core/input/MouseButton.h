#pragma once

enum class MouseButton { left, right, other };
