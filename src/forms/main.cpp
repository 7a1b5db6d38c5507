#include "forms/main.h"

TForm1::TForm1(QWidget* parent) : QWidget(parent) { setObjectName("Form1"); }

TForm1::~TForm1() = default;

void TForm1::LoadFoodData() { tables_.LoadFoodData(); }

void TForm1::BuildIndexes() { tables_.BuildIndexes(); }
