#pragma once

namespace engine::toolkit {

// The enumerations of the package format (see README.md). They belong to the description model, which
// stands alone: no drawing, no scene, so the binding generator links it as it is.

enum class ItemType { Component, Image, MovieClip };

// What a component item is built as when no class is registered for its address.
enum class ComponentExtension { None, Button, ProgressBar, Label };

// The kind of a child of a component.
enum class ObjectKind { Image, Text, RichText, Input, Loader, Graph, List, Group, MovieClip, Component };

enum class HorizontalAlign { Left, Center, Right };
enum class VerticalAlign { Top, Middle, Bottom };

// How a text field sizes itself to its text: not at all, both ways, or only its height (wrapping at its width).
enum class AutoSize { None, Both, Height };

// The part of an image that is drawn: all of it, or a share of it from one edge.
enum class FillMethod { None, Horizontal, Vertical };
enum class FillOrigin { Left, Right, Top, Bottom };

// How a loader fits its content into its box.
enum class LoaderFill { None, Scale, ScaleMatchHeight, ScaleMatchWidth, ScaleFree, ScaleNoBorder };

enum class ListLayout { Row, Column, FlowHorizontal, FlowVertical };
enum class ScrollDirection { None, Horizontal, Vertical };
enum class SelectionMode { Single, None };

enum class GraphShape { Empty, Rect, Ellipse };

// The filter a child is built with, for screens that go on adjusting it (a highlight pulse).
enum class FilterKind { None, Color, Blur };

enum class ButtonMode { Common, Check, Radio };

// A property of a child that a controller's pages set.
enum class GearType { Display, Position, Size, Alpha, Rotation, Grayed, Touchable, Text, Icon, Color };

// A property that a transition item drives.
enum class TransitionProperty { Position, Size, Scale, Pivot, Alpha, Rotation, Visible, Color, Animation, Transition };

// Which side of a child follows which side of its parent when the parent is resized.
enum class RelationType {
    LeftLeft,
    LeftCenter,
    LeftRight,
    CenterCenter,
    RightLeft,
    RightCenter,
    RightRight,
    TopTop,
    TopMiddle,
    TopBottom,
    MiddleMiddle,
    BottomTop,
    BottomMiddle,
    BottomBottom,
    Width,
    Height,
};

}  // namespace engine::toolkit
