// The per-chip builders of the column-driver register block; BuildIcRegisters runs one of them.
// Each takes no arguments and writes its chip's block of usMain from the current state.
#pragma once

namespace lp {

using IcRegBuilder = void (*)();

// Field-map chips and chip id 22.
void BuildIcRegs9958();
void BuildIcRegs9950();
void BuildIcRegs6853();
void BuildIcRegs9953();
void BuildIcRegs9937();
void BuildIcRegsId22();

// PWM-mode chips.
void BuildIcRegs9961();
void BuildIcRegs9930();
void BuildIcRegs9930v5();
void BuildIcRegsId4v3();
void BuildIcRegsId4();

// The 9931, the 9935-type chips and the configuration-copy chips.
void BuildIcRegs9931();
void BuildIcRegs9936();
void BuildIcRegsId12();
void BuildIcRegs9935v10();
void BuildIcRegs9935v9();
void BuildIcRegs9935();
void BuildIcRegsId9();
void BuildIcRegsId7v12();
void BuildIcRegsId7();

}  // namespace lp
