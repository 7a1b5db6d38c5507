// quorvel-builddata <usda_sr24.jar> <Quorvel.cds> <weights.block>
// Builds the program's food file and the weight block compiled into the program.
#include <exception>
#include <iostream>
#include <set>
#include <string>

#include "FoodPackets.h"
#include "FoodSource.h"
#include "OutputFile.h"
#include "SourceArchive.h"
#include "fooddata/WeightBlockFormat.h"
#include "packet/PacketWriter.h"

int main(int argc, char** argv) {
  // A wrong argument count exits with 2. Any exception exits with 1.
  if (argc != 4) {
    std::cerr << "usage: quorvel-builddata <usda_sr24.jar> <Quorvel.cds> <weights.block>\n";
    return 2;
  }
  try {
    // The output paths are checked before the archive is read, so a bad output path fails before
    // any work is done.
    builddata::CheckOutputs({argv[2], argv[3]});
    const builddata::SourceArchive archive(argv[1]);
    const std::vector<builddata::FoodRecord> foods = builddata::ReadFoodSource(archive);
    const packet::Packet weights = builddata::BuildWeightPacket(foods);
    // Both packets are encoded before either file is replaced, so an encoding failure leaves both
    // outputs unchanged. A failure while writing the weight block can still leave the food file
    // already replaced.
    const std::string foodPacket = packet::EncodePacket(builddata::BuildFoodPacket(foods));
    const std::string weightPacket = packet::EncodePacket(weights);
    builddata::ReplaceFile(argv[2], foodPacket);
    builddata::ReplaceFile(argv[3], fooddata::FrameWeightBlock(weightPacket));

    std::set<std::string> measuredFoods;
    // Each row's first column must hold a string. If it does not, std::get throws, and the handler
    // below reports the error.
    for (const packet::PacketRow& row : weights.rows) measuredFoods.insert(std::get<std::string>(row[0]));
    std::cout << "quorvel-builddata: " << foods.size() << " foods (" << foodPacket.size() << " bytes), "
              << weights.rows.size() << " measures of " << measuredFoods.size() << " foods (" << weightPacket.size()
              << " bytes)\n";
  } catch (const std::exception& error) {
    std::cerr << "quorvel-builddata: " << error.what() << '\n';
    return 1;
  }
  return 0;
}
